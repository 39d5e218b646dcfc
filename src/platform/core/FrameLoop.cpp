#include "platform/core/FrameLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

// The program ends with this status once the loop has stopped: the
// browser's loop runner lets go of the program at its next turn.
EM_JS(void, EndWithStatus, (int status), { EXITSTATUS = status; });

void Step(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  EndWithStatus(loop.finish());
}
}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  static Loop loop;
  loop = {std::move(frame), std::move(finish)};
  // At the browser's own frame rate; the caller goes on and returns to the
  // browser, and the loop keeps the program running.
  emscripten_set_main_loop_arg(Step, &loop, 0, 0);
  return 0;
}
#else
int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}
#endif
