#pragma once
// Renders an interface tree (or a ready draw list) headless into a window-sized picture,
// and keeps pictures under <temp>/shots/ for a person to look at.

#include "engine/core/Color.hpp"
#include "engine/core/Image.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"

#include <memory>
#include <string>

namespace testing_support {

class UiShot {
 public:
  UiShot(int width, int height);
  bool ok() const { return ok_; }

  static constexpr eng::Color kClear{0.035f, 0.06f, 0.11f, 1};

  // The interface over a cleared window.
  eng::Image shoot(eng::ui::UiRoot& ui, eng::TextEngine& text, eng::Color clear = kClear);
  // A ready draw list over a cleared window.
  eng::Image shoot(const eng::DrawList& list, eng::TextEngine& text, eng::Color clear = kClear);
  // The interface over what the window already shows (a 3D view rendered just before).
  eng::Image overlay(eng::ui::UiRoot& ui, eng::TextEngine& text);

  const eng::CanvasRenderer& canvas() const { return canvas_; }

  static void save(const eng::Image& image, const std::string& name);

 private:
  eng::Image draw(const eng::DrawList& list, eng::TextEngine& text);

  int width_;
  int height_;
  std::unique_ptr<eng::Window> window_;
  eng::CanvasRenderer canvas_;
  bool ok_ = false;
};

}  // namespace testing_support
