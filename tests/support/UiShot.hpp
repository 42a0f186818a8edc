#pragma once
// Renders an interface tree (or a ready draw list) headless into a window-sized picture,
// and keeps pictures under <temp>/shots/ for a person to look at.

#include "engine/platform/ImageCodec.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class UiShot {
 public:
  UiShot(int width, int height) : width_(width), height_(height), window_(make_headless_window(width, height)) {
    std::string error;
    ok_ = window_ && canvas_.init(&error);
    EXPECT_TRUE(ok_) << error;
  }
  bool ok() const { return ok_; }

  static constexpr eng::Color kClear{0.035f, 0.06f, 0.11f, 1};

  // The interface over a cleared window.
  eng::Image shoot(eng::ui::UiRoot& ui, eng::TextEngine& text, eng::Color clear = kClear) {
    ui.update_layout();
    eng::DrawList list;
    ui.draw(list);
    return shoot(list, text, clear);
  }
  // A ready draw list over a cleared window.
  eng::Image shoot(const eng::DrawList& list, eng::TextEngine& text, eng::Color clear = kClear) {
    eng::clear_frame({width_, height_, 0}, clear);
    return draw(list, text);
  }
  // The interface over what the window already shows (a 3D view rendered just before).
  eng::Image overlay(eng::ui::UiRoot& ui, eng::TextEngine& text) {
    ui.update_layout();
    eng::DrawList list;
    ui.draw(list);
    return draw(list, text);
  }

  const eng::CanvasRenderer& canvas() const { return canvas_; }

  static void save(const eng::Image& image, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(eng::write_png(dir / name, image));
  }

 private:
  eng::Image draw(const eng::DrawList& list, eng::TextEngine& text) {
    canvas_.render(list, text, eng::CanvasTarget::fit_height(width_, height_));
    return window_->read_framebuffer();
  }

  int width_;
  int height_;
  std::unique_ptr<eng::Window> window_;
  eng::CanvasRenderer canvas_;
  bool ok_ = false;
};

}  // namespace testing_support
