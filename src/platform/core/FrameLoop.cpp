#include "platform/core/FrameLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void Step(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  emscripten_force_exit(loop.finish());
}
}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  static Loop loop;
  loop = {std::move(frame), std::move(finish)};
  // 0: at the browser's own frame rate; 1: unwind to the browser now and
  // leave this stack to the loop.
  emscripten_set_main_loop_arg(Step, &loop, 0, 1);
  return 0;  // not reached
}
#else
int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}
#endif
