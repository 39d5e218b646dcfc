// Scene data: the default promotion list, used only when there is no
// promotion file yet.
#pragma once

#include <vector>

#include "menus/PromoDataScript.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PromoData : public Component {
 public:
  /// The promoted games in order.
  std::vector<Handle<PromoDataScript>> PromoListList;
};
