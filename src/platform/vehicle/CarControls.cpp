/*
 * Turns the on-screen buttons, their key bindings, the steering wheel and device tilt into one set
 * of driving inputs and writes it to the enabled cars that have canControl set. Update first moves
 * the button values, then mixes the steering into steering_, and last calls Feed, which takes
 * steering from that member and the rest as arguments. OnDisable goes through Feed too, with
 * neutral values, so a car does not keep driving on the last input it got.
 */
#include "platform/vehicle/CarControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/SteeringWheel.h"

namespace {
template <class T>
void SetShown(const Handle<T>& control, bool shown) {
  if (T* c = control.get()) c->gameObject().SetActive(shown);
}

/// Moves a button's value towards what its finger and its keys hold; read in
/// real time, so the controls answer the same during slow motion.
float Advance(const Handle<ControlButton>& handle, float dt) {
  ControlButton* b = handle.get();
  if (!b) return 0.0f;
  const bool pressed = b->held || (b->widget && b->widget->isHeld());
  // The sign lets two buttons share one axis: at an axis value of -0.4, a sign of -1 gives 0.4,
  // while a sign of 1 gives -0.4, which clamps to 0.
  const float wanted = pressed ? 1.0f : Mathf::Clamp01(Input::GetAxis(b->binding) * b->sign);
  // Sensitivity sets the pace of a rise and gravity that of a fall; at a sensitivity of 5, a 0.02
  // s frame adds 0.1.
  const float rate = wanted > b->input ? b->sensitivity : b->gravity;
  b->input = Mathf::MoveTowards(b->input, wanted, rate * dt);
  return b->input;
}
}  // namespace

const OperationTable& CarControls::operations() const {
  static const OperationTable table = OperationTable::Of<CarControls>({
      {"disableControlles", &CarControls::disableControlles},
      {"enableControlles", &CarControls::enableControlles},
  });
  return table;
}

void CarControls::disableControlles() {
  SetShown(gasButton, false);
  SetShown(leftButton, false);
  SetShown(rightButton, false);
  SetShown(brakeButton, false);
  SetShown(steeringWheel, false);
  SetShown(handbrakeButton, false);
  SetShown(NOSButton, false);
  SetShown(gearButton, false);
}

void CarControls::enableControlles() {
  SetShown(gasButton, true);
  SetShown(leftButton, true);
  SetShown(rightButton, true);
  SetShown(brakeButton, true);
  SetShown(steeringWheel, true);
  SetShown(NOSButton, true);
}

void CarControls::ShowSteeringControls() {
  const bool tilt = CarSettings::useAccelerometerForSteering;
  // Tilt wins when both settings are on.
  const bool wheel = CarSettings::useSteeringWheelForSteering && !tilt;
  SetShown(leftButton, !tilt && !wheel);
  SetShown(rightButton, !tilt && !wheel);
  SetShown(steeringWheel, wheel);
}

void CarControls::Update() {
  const float dt = Time::unscaledDeltaTime();
  ShowSteeringControls();
  const float gas = Advance(gasButton, dt);
  const float brake = Advance(brakeButton, dt);
  const float left = Advance(leftButton, dt);
  const float right = Advance(rightButton, dt);
  const float handbrake = Advance(handbrakeButton, dt);
  const float nitrous = Advance(NOSButton, dt);

  float steer = right - left;
  if (SteeringWheel* wheel = steeringWheel.get()) {
    // A released wheel turns back to centre even while wheel steering is switched off.
    if (!wheel->held) wheel->angle = Mathf::MoveTowards(wheel->angle, 0.0f, wheel->returnSpeed * dt);
    if (CarSettings::useSteeringWheelForSteering && !CarSettings::useAccelerometerForSteering) steer += wheel->input();
  }
  if (CarSettings::useAccelerometerForSteering) steer += Input::GetAxis(InputAction::Tilt);
  steering_ = Mathf::Clamp(steer, -1.0f, 1.0f);
  // Boost starts only once the button's value passes 0.4, since 0.4 × 2.5 is 1; a value of 0.6
  // gives 1.5.
  Feed(gas, brake, handbrake, Mathf::Clamp(nitrous * CarController::kMaxBoost, 1.0f, CarController::kMaxBoost));
}

void CarControls::OnDisable() {
  for (const Handle<ControlButton>* b :
       {&gasButton, &brakeButton, &leftButton, &rightButton, &handbrakeButton, &NOSButton, &gearButton})
    if (ControlButton* button = b->get()) button->input = 0.0f;
  // Must be cleared before Feed, which copies it to the cars.
  steering_ = 0.0f;
  Feed(0.0f, 0.0f, 0.0f, 1.0f);
}

void CarControls::Feed(float gas, float brake, float handbrake, float boost) const {
  for (CarController* car : CarController::enabledCars()) {
    if (!car->canControl) continue;
    car->gasInput = gas;
    car->brakeInput = brake;
    car->steerInput = steering_;
    car->handbrakeInput = isHandBreakByGameOver ? 1.0f : handbrake;
    car->boostInput = boost;
  }
}
