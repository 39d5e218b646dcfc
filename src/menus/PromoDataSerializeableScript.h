// One promoted game as the promotion file keeps it.
#pragma once

#include <string>

#include "platform/nrbf/ClassMap.h"

struct PromoDataSerializeableScript {
  /// 1-based; also picks the game's picture.
  int Id = 0;
  /// The address opened when the player taps the game.
  std::string gameLink;
  /// The player has tapped it; never goes back to false.
  bool isPromoClicked = false;

  bool operator==(const PromoDataSerializeableScript&) const = default;

  /// The record's layout in the promotion file.
  static const nrbf::ClassMap<PromoDataSerializeableScript>& Layout();
};
