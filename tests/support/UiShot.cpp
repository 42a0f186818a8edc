/*
 * Turns a draw list into an image by rendering it into a headless window and reading the frame
 * back. Interface trees are laid out first and then flattened into a list; shoot() clears the
 * window before drawing, while overlay() keeps what is there. Both end in draw().
 */
#include "tests/support/UiShot.hpp"

#include "engine/platform/ImageCodec.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/FrameClear.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

UiShot::UiShot(int width, int height) : width_(width), height_(height), window_(make_headless_window(width, height)) {
  std::string error;
  // The canvas is set up only if the window was made; without one, error stays empty and the
  // expectation fails with no text.
  ok_ = window_ && canvas_.init(&error);
  EXPECT_TRUE(ok_) << error;
}

eng::Image UiShot::shoot(eng::ui::UiRoot& ui, eng::TextEngine& text, eng::Color clear) {
  ui.update_layout();
  eng::DrawList list;
  ui.draw(list);
  return shoot(list, text, clear);
}

eng::Image UiShot::shoot(const eng::DrawList& list, eng::TextEngine& text, eng::Color clear) {
  eng::clear_frame({width_, height_, 0}, clear);
  return draw(list, text);
}

eng::Image UiShot::overlay(eng::ui::UiRoot& ui, eng::TextEngine& text) {
  ui.update_layout();
  eng::DrawList list;
  ui.draw(list);
  return draw(list, text);
}

// An existing picture of the same name is meant to be replaced; a failed write fails the running
// test but does not stop it.
void UiShot::save(const eng::Image& image, const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "shots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(eng::write_png(dir / name, image));
}

eng::Image UiShot::draw(const eng::DrawList& list, eng::TextEngine& text) {
  canvas_.render(list, text, eng::CanvasTarget::fit_height(width_, height_));
  return eng::read_frame(*window_);
}

}  // namespace testing_support
