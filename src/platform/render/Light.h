// The scene's sun: a directional light shining along its object's forward
// axis. The first enabled one lights the scene; without one, surfaces get the
// ambient light only. With `shadows` on, what stands in its way darkens the
// lit surfaces behind it, within RenderSettings::shadowDistance of the view.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/EnabledList.h"

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1.0f;
  bool shadows = false;

  /// The light that lights the scene, or nullptr.
  static Light* Sun() { return enabledLights_.items().empty() ? nullptr : enabledLights_.items().front(); }

  void OnEnable() override { enabledLights_.Add(*this); }
  void OnDisable() override { enabledLights_.Remove(*this); }

 private:
  friend class EnabledList<Light>;
  static inline EnabledList<Light> enabledLights_;
  size_t enabledIndex_ = EnabledList<Light>::kNone;
};
