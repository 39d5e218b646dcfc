// The look of a car, apart from its physics: a side-view silhouette pushed
// across the car's width, a glass cabin under a painted roof, bumpers, head,
// tail and brake lights, a spoiler on the sporty shapes, and wheels with
// tyres and rims. Only visuals are built here; the caller keeps the car's
// colliders, tags and wheel colliders.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

class GameObject;
class Transform;

/// Silhouette families: each reads differently at a glance.
enum class CarShape {
  Hatch,   // short nose, upright tail
  Coupe,   // long sloping rear glass, a lip spoiler
  Truck,   // tall and square, roof bars, a bull bar
  Sports,  // low, long sloping nose, a rear wing
  Super,   // a wedge, a steep screen, a wide wing
};

struct CarBodyDef {
  CarShape shape = CarShape::Coupe;
  Color paint = Color::white();
  Vector3 bodySize{1.8f, 0.6f, 4.0f};  // the body collider's box
  Vector3 cabinSize{1.5f, 0.5f, 1.9f};
  float cabinOffset = -0.3f;  // along the car, from the body's centre
  float bodyY = 0.6f;         // the body's centre above the car's origin
};

/// Builds the shell under `car` (object "Shell"); its LightsController shows
/// the brake lights while the car controller above it brakes.
GameObject& BuildCarBody(Transform& car, const CarBodyDef& def);

/// Fills a wheel's model object (the one that spins and steers) with a tyre
/// and a rim of `radius` and `width`, the rim on the outer side (`left`: -X).
void BuildWheelLook(Transform& model, float radius, float width, bool left);
/// The same wheel ploughing through water: the tyre and rim inside a sheet
/// of spray thrown round the tread.
void BuildWaterWheelLook(Transform& model, float radius, float width, bool left);
