// Plain values of the mobile-ads client: requests, errors, rewards, banner
// sizes and places.
#pragma once

#include <string>

#include "platform/core/Color.h"

/// What an advert is asked for with. The game sends default requests: no
/// keywords, no targeting, no extras.
struct AdRequest {};

/// Why an advert could not be loaded or shown.
struct AdError {
  std::string message;
};

/// What a rewarded advert grants when it has been watched.
struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

/// What a filled advert shows: the creative the network served. The
/// publisher's own (house) adverts promote its other games.
struct HouseAd {
  std::string title = "Test advert";
  std::string line;  // a short pitch under the title
  std::string icon;  // a sprite of the UI sheet, or none
  Color color{0.12f, 0.14f, 0.2f, 1};
};

/// The standard 320 x 50 banner.
enum class AdSize { Banner };

/// Where a banner sits on the screen.
enum class AdPosition { Top };
