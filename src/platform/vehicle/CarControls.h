// The on-screen control set: gas, brake, left, right, handbrake, nitrous and
// gear buttons and a steering wheel, each on an object of its own. Each frame
// it turns the buttons (held on the screen or by their keys) into inputs and
// feeds them to every car whose `canControl` is set:
//   gas, brake, handbrake      the buttons' values
//   steering                   right − left + wheel + tilt (each by the steering settings)
//   boost                      nitrous × 2.5, within 1..2.5
// Which steering controls show is decided every frame by the global
// steering settings. Disabled, it lets go of the cars' inputs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ControlButton;
class SteeringWheel;

class CarControls final : public Component {
 public:
  Handle<ControlButton> gasButton, brakeButton, leftButton, rightButton, handbrakeButton, NOSButton, gearButton;
  Handle<SteeringWheel> steeringWheel;

  /// Set when the match has ended: the cars are held by a full handbrake from
  /// then on, whatever the handbrake button says. Nothing clears it.
  bool isHandBreakByGameOver = false;

  /// Hides the gas, left, right, brake, steering-wheel, handbrake, nitrous and gear controls.
  void disableControlles();
  /// Shows the gas, left, right, brake, steering-wheel and nitrous controls;
  /// the handbrake and gear buttons stay hidden.
  void enableControlles();

  /// The steering this frame, -1..1.
  float steering() const { return steering_; }

  const OperationTable& operations() const override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowSteeringControls();
  void Feed(float gas, float brake, float handbrake, float boost) const;

  float steering_ = 0.0f;
};
