// Plain values of the mobile-ads client: requests, errors, rewards, banner
// sizes and places.
#pragma once

#include <string>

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

/// The standard 320 x 50 banner.
enum class AdSize { Banner };

/// Where a banner sits on the screen.
enum class AdPosition { Top };
