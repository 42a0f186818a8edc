#pragma once
// Renders campus models headless under the campus's own sky, sun and fill light, from a
// camera rig like the campus's (a pivot at the target, pitch and yaw, the camera at a
// distance), and keeps the pictures under <temp>/shots/ for a person to look at.

#include "engine/core/Image.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/campus/CampusKit.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct CampusView {
  eng::Vec3 target{0.f};
  float distance = 24.f;
  float pitch = -47.f;
  float yaw = 0.f;
  float fov = 48.f;
};

class CampusShot {
 public:
  CampusShot(int width, int height) : width_(width), height_(height), window_(make_headless_window(width, height)) {
    std::string error;
    ok_ = window_ && renderer_.init({}, &error);
    EXPECT_TRUE(ok_) << error;
    renderer_.set_text_engine(&text_);
    auto* env = world_.emplace_child<eng::EnvironmentNode>("Environment");
    auto& e = env->environment;
    e.sky.top = {0.24f, 0.56f, 0.88f};
    e.sky.horizon = {0.84f, 0.9f, 0.96f};
    e.sky.ground_bottom = {0.28f, 0.36f, 0.3f};
    e.sky.ground_horizon = {0.74f, 0.8f, 0.78f};
    e.sky.sun_angle_max = 28.f;
    e.ambient_color = {0.5f, 0.58f, 0.68f};
    e.ambient_energy = 0.28f;
    e.tone_mapping = eng::ToneMapping::Filmic;
    e.exposure = 0.78f;
    e.fog_enabled = true;
    e.fog_color = {0.68f, 0.79f, 0.88f};
    e.fog_density = 0.002f;
    sun_ = world_.emplace_child<eng::DirectionalLight>("Sun");
    sun_->set_rotation_degrees({-52, -34, 0});
    sun_->color = {1.0f, 0.94f, 0.84f};
    sun_->energy = 0.88f;
    sun_->shadow = {.enabled = true, .opacity = 0.56f, .blur = 1.6f, .max_distance = 82.f};
    auto* fill = world_.emplace_child<eng::DirectionalLight>("Fill");
    fill->set_rotation_degrees({-30, 145, 0});
    fill->color = {0.68f, 0.82f, 1.0f};
    fill->energy = 0.14f;
    pivot_ = world_.emplace_child<eng::Node3D>("Pivot");
    camera_ = pivot_->emplace_child<eng::Camera>("Camera");
    camera_->near_plane = 0.5f;
    camera_->far_plane = 240.f;
  }

  bool ok() const { return ok_; }
  eng::Node3D& world() { return world_; }
  eng::DirectionalLight& sun() { return *sun_; }
  game::CampusKit& kit() { return kit_; }
  const eng::RenderStats& stats() const { return renderer_.stats(); }
  eng::Renderer& renderer() { return renderer_; }
  eng::Camera& camera() { return *camera_; }

  // A lawn under the models, the campus's grass.
  void add_lawn(float size = 60.f) {
    kit_.kit.add_box(world_, {size, 0.1f, size}, {0, -0.07f, 0}, "grass", eng::Vec3(0.f), false);
  }

  void look(const CampusView& v) {
    pivot_->set_transform(v.target, {v.pitch, v.yaw, 0}, eng::Vec3(1.f));
    camera_->set_position({0, 0, v.distance});
    camera_->fov_degrees = v.fov;
  }

  eng::Image shoot(const CampusView& v) {
    look(v);
    renderer_.render(world_, *camera_, {width_, height_, 0});
    return window_->read_framebuffer();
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
  eng::DirectionalLight* sun_ = nullptr;
  eng::Node3D* pivot_ = nullptr;
  eng::Camera* camera_ = nullptr;
  bool ok_ = false;
};

}  // namespace testing_support
