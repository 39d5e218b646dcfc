// The on-screen driving controls of a match: pedals bottom right, steering
// bottom left, each button naming the keys that hold it too.
#pragma once

class CarControls;

/// Builds the control set on a canvas of its own, as the start countdown
/// leaves it: the handbrake and gear buttons hidden.
CarControls& BuildDrivingControls();
