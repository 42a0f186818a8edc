#pragma once
// A hidden window on SDL's offscreen driver with a current GLES 3.0 context, for tests
// that render and read pixels back.

#include "engine/platform/Window.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// Mesa's software driver is unloaded when the context goes, taking the names of the few
// allocations it keeps for the process with it; pinned, the leak checker can tell them
// apart (see scripts/lsan.supp).
inline void pin_gl_driver() {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/",
                          "/usr/lib/dri/"}) {
    const std::string path = std::string(dir) + "swrast_dri.so";
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL)) return;
  }
}

inline std::unique_ptr<eng::Window> make_headless_window(int w = 64, int h = 64) {
  pin_gl_driver();
  eng::WindowSettings s;
  s.headless = true;
  s.width = w;
  s.height = h;
  std::string error;
  auto win = eng::Window::create(s, &error);
  EXPECT_TRUE(win) << error;
  return win;
}

}  // namespace testing_support
