#pragma once
// A hidden window on SDL's offscreen driver with a current GLES 3.0 context, for tests
// that render and read pixels back.

#include "engine/platform/Window.hpp"

#include <memory>

namespace testing_support {

// SDL unloads EGL, and with it Mesa's GL dispatch library and software driver, each time
// a window's video subsystem quits. The leak check at exit would then crash on the
// dispatch library's stale thread-local slot, and meet the few allocations the driver
// keeps for the process with no library to name them by (see scripts/lsan.supp). Called
// before a process's first window, this keeps both loaded to its end; a process that
// never opens a window never loads them.
void pin_gl_driver();

// The window, or null after a failed test expectation naming the error.
std::unique_ptr<eng::Window> make_headless_window(int w = 64, int h = 64);

}  // namespace testing_support
