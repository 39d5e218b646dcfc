// The loop that drives the displayed frames of a windowed run. Natively it
// is a plain loop. A browser page shows nothing until its script returns to
// the browser, so there the page's animation frames call the frame instead.
#pragma once

#include <functional>

class FrameLoop {
 public:
  /// Calls `frame` once per displayed frame until it returns false, then
  /// `finish`, whose value is the run's exit status. Natively the status is
  /// returned. In a browser this call does not return: the stack it was called
  /// from stays as it is while the page's frames run, and the status ends the
  /// program once `finish` has run.
  static int Run(std::function<bool()> frame, std::function<int()> finish);
};
