// The promotion-data controller with the default promotion list (the maker's
// other games). Created once per process, before the first scene; it
// survives every load.
#pragma once

#include "platform/core/GameObject.h"

/// Builds the "PromoDataController" object with its default list child
/// "DefaultPromoData"; the controller reads the promotion file when it wakes.
GameObject& CreatePromoDataController();
