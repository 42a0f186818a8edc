/*
 * Pins the software GL driver in memory, then opens a headless window, reporting a failed creation
 * to the running test.
 */
#include "tests/support/HeadlessGl.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

void pin_gl_driver() {
  // RTLD_NODELETE keeps a library mapped after its last close. A failed load is ignored, and the
  // loop stops at the first directory that has the driver.
  dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL);
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib/dri/"}) {
    const std::string path = std::string(dir) + "swrast_dri.so";
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL)) return;
  }
}

std::unique_ptr<eng::Window> make_headless_window(int w, int h) {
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
