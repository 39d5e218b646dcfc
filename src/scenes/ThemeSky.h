// Makes its sky the scene's sky whenever its object becomes active: the
// soccer arena of each theme carries one, so that showing the arena of a
// level's theme also shows that theme's sky.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class ThemeSky final : public Component {
 public:
  std::shared_ptr<Material> sky;

  void OnEnable() override;
};
