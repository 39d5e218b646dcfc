// The backdrop of the menus away from the garage: the selected car stands on
// the turntable, turning. While the garage is open it runs the cars itself.
#pragma once

#include <array>

#include "menus/VehicleMenuManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GarageShowcase final : public Component {
 public:
  Handle<VehicleMenuManager> garage;

  /// After the menus' updates, so a garage closed this frame is seen closed.
  void LateUpdate() override;
};
