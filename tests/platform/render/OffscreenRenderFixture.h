// A test fixture that draws: one offscreen render system of a fixed size is
// opened for the whole suite (opening the GL is the slow part) and closed
// after its last test. Where the machine has no offscreen OpenGL, every test
// of the suite is skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"

template <class Base, int Width, int Height>
class OffscreenRenderFixture : public Base {
 protected:
  static void SetUpTestSuite() {
    render_ = std::make_unique<RenderSystem>();
    if (!render_->Open(WindowDef{.title = "test", .width = Width, .height = Height, .vsync = false}, openError_))
      openError_ = "offscreen OpenGL is not available here: " + openError_;
  }
  static void TearDownTestSuite() { render_.reset(); }
  void SetUp() override {
    Base::SetUp();
    if (!render_->isOpen()) GTEST_SKIP() << openError_;
  }

  static inline std::unique_ptr<RenderSystem> render_;
  static inline std::string openError_;
};
