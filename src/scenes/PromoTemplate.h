// The cross-promotion content: the promotion-data controller with the default
// promotion list (the maker's other games), created once per process before
// the first scene and surviving every load, and the promotion button that the
// menu scene shows.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/AdTypes.h"
#include "platform/ui/Widgets.h"

class PromoClickController;

/// Builds the "PromoDataController" object with its default list child
/// "DefaultPromoData"; the controller reads the promotion file when it wakes.
GameObject& CreatePromoDataController();

/// The house adverts of the games on the live promotion list, in its order:
/// what the ads client serves when no paid advert fills.
std::vector<HouseAd> HouseAdsOfPromotions();

/// Builds a "PromoButton" at `rect` under a canvas's `parent`: a tappable
/// "Picture" of the promoted game (one picture per game of the default list)
/// with a caption below it, bound to the button's "PromoteGame".
PromoClickController& CreatePromoButton(Transform& parent, const RectDef& rect);
