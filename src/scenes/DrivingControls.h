// The on-screen driving controls of a match: pedals bottom right, steering
// bottom left, each button naming the keys that hold it too on a dark key cap
// below its arrow, large enough to read on a small or portrait window (the
// canvas scales everything by the screen's shorter fit).
#pragma once

class CarControls;

/// Builds the control set on a canvas of its own, as the start countdown
/// leaves it: the handbrake and gear buttons hidden.
CarControls& BuildDrivingControls();
