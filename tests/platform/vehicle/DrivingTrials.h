// A measuring ground for the player's cars: each trial builds a fresh world
// of flat tiled ground (many boxes or mesh tiles, so every run crosses seams
// and the left wheels run along one),
// drops a car of the garage on it and drives it the way a road test would:
// full gas from rest, top speed with and without nitrous, a stop from 100,
// a full-lock circle at walking pace, a full-lock turn at speed and a
// skidpad driven up to the grip limit.
// The figures feed the driving table (benchmark) and the tests that hold the
// cars in their garage order.
#pragma once

#include <string>

class Prefab;

/// Speeds are speed figures (metres per second × 3.6).
struct DrivingFigures {
  float zeroTo60 = 0.0f;         // seconds
  float zeroTo100 = 0.0f;        // seconds
  float topSpeed = 0.0f;
  float topWithNitrous = 0.0f;   // with the nitrous held and its reserve kept full
  float brakingFrom100 = 0.0f;   // metres
  float turningCircle = 0.0f;    // metres across, at walking pace and full lock
  float corneringG = 0.0f;       // steady sideways acceleration at the grip limit, in g
  float rollDegrees = 0.0f;      // body lean at that limit
  float slideDegrees = 0.0f;     // how far the tail steps out on full lock at 80 with the gas half down
  // How the ground treated the car on the straights at any speed up to the top with nitrous.
  float worstTiltDegrees = 0.0f;  // furthest the body leaned or pitched
  int airborneSteps = 0;          // game steps on which any wheel lost the ground
  float limiterShare = 0.0f;      // of the sprint to 100, the share spent on the rev limiter
};

enum class TrialGround { Boxes, MeshTiles };

/// Road-tests one car under the current handling preset. Resets the runtime.
DrivingFigures MeasureCar(const Prefab& car, TrialGround ground = TrialGround::Boxes);

/// One row of the driving table.
std::string FormatFigures(const std::string& name, const DrivingFigures& f);
/// The table's heading, matching FormatFigures.
std::string FiguresHeading();
