// The loop that drives the displayed frames of a windowed run. Natively it
// is a plain loop. A browser page shows nothing until its script returns to
// the browser, so there the page's animation frames call the frame instead.
#pragma once

#include <functional>

class FrameLoop {
 public:
  /// Calls `frame` once per displayed frame until it returns false, then
  /// `finish`, whose value is the run's exit status. Natively the status is
  /// returned. In a browser this returns 0 at once, the frames run after the
  /// caller has returned, and the status ends the program: `frame` and
  /// `finish` own or share everything they use, never the caller's locals.
  static int Run(std::function<bool()> frame, std::function<int()> finish);
};
