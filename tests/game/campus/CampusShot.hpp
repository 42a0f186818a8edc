#pragma once
// Renders campus models headless on the campus stage (its sky, sun, fill light and camera
// rig) and keeps the pictures under <temp>/shots/ for a person to look at.

#include "engine/core/Image.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/campus/CampusKit.hpp"
#include "tests/game/campus/CampusStage.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class CampusShot {
 public:
  CampusShot(int width, int height) : width_(width), height_(height), window_(make_headless_window(width, height)) {
    std::string error;
    ok_ = window_ && renderer_.init({}, &error);
    EXPECT_TRUE(ok_) << error;
    renderer_.set_text_engine(&text_);
    stage_ = build_campus_stage(world_);
  }

  bool ok() const { return ok_; }
  eng::Node3D& world() { return world_; }
  eng::DirectionalLight& sun() { return *stage_.sun; }
  game::CampusKit& kit() { return kit_; }
  const eng::RenderStats& stats() const { return renderer_.stats(); }
  eng::Renderer& renderer() { return renderer_; }
  eng::Camera& camera() { return *stage_.camera; }

  // A lawn under the models, the campus's grass.
  void add_lawn(float size = 60.f) {
    kit_.kit.add_box(world_, {size, 0.1f, size}, {0, -0.07f, 0}, "grass", eng::Vec3(0.f), false);
  }

  eng::Image shoot(const CampusView& v) {
    stage_.look(v);
    renderer_.render(world_, *stage_.camera, {width_, height_, 0});
    return eng::read_frame(*window_);
  }

  static void save(const eng::Image& image, const std::string& name) { UiShot::save(image, name); }

  // The pictures side by side in rows of `columns`, each cell the size of the first.
  static eng::Image contact_sheet(const std::vector<eng::Image>& cells, int columns) {
    eng::Image sheet;
    if (cells.empty() || columns <= 0) return sheet;
    const int cw = cells[0].width, ch = cells[0].height;
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    sheet.width = cw * columns;
    sheet.height = ch * rows;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const auto& c = cells[i];
      const int ox = static_cast<int>(i) % columns * cw, oy = static_cast<int>(i) / columns * ch;
      for (int y = 0; y < std::min(ch, c.height); ++y) {
        std::copy_n(c.pixel(0, y), std::min(cw, c.width) * 4,
                    sheet.rgba.begin() + (static_cast<std::ptrdiff_t>(oy + y) * sheet.width + ox) * 4);
      }
    }
    return sheet;
  }

 private:
  int width_, height_;
  std::unique_ptr<eng::Window> window_;
  eng::Renderer renderer_;
  eng::TextEngine text_;
  eng::Node3D world_{"World"};
  game::CampusKit kit_;
  CampusStage stage_;
  bool ok_ = false;
};

}  // namespace testing_support
