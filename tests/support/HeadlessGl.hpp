#pragma once
// A hidden window on SDL's offscreen driver with a current GLES 3.0 context, for tests
// that render and read pixels back.

#include "engine/platform/Window.hpp"

#include <memory>

namespace testing_support {

// Mesa's software driver is unloaded when the context goes, taking the names of the few
// allocations it keeps for the process with it; pinned, the leak checker can tell them
// apart (see scripts/lsan.supp).
void pin_gl_driver();

// The window, or null after a failed test expectation naming the error.
std::unique_ptr<eng::Window> make_headless_window(int w = 64, int h = 64);

}  // namespace testing_support
