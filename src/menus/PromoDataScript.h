// Scene data: one promoted game of the default promotion list.
#pragma once

#include <string>

#include "platform/core/Component.h"

class PromoDataScript : public Component {
 public:
  int Id = 0;
  std::string gameLink;
  bool isPromoClicked = false;
};
