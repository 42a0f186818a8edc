#pragma once
// Draws a campus stage as the application does, headless at phone size: the 3D picture
// through the campus camera, then the overlay's badges over it, the interface sharing
// one glyph texture with the 3D labels. A frame is split in its CPU halves (the view's
// update with the overlay's layout and draw list; the renderer's command building) and
// its GL half, so that benchmarks can measure each.

#include "engine/core/Image.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/DrawList.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <memory>
#include <string>

namespace testing_support {

class CampusSceneRender {
 public:
  static constexpr int W = 540, H = 960;

  // False (with the reason) when no GLES 3.0 context could be made.
  bool open(const CampusSceneSettings& settings = {}, std::string* error = nullptr) {
    pin_gl_driver();
    window_ = eng::Window::create({.title = "campus", .width = W, .height = H, .headless = true}, error);
    if (!window_ || !renderer_.init({}, error) || !canvas_.init(error)) return false;
    stage_ = std::make_unique<CampusSceneStage>(settings);
    renderer_.set_text_engine(&stage_->text(), [this](eng::TextEngine& t) { return canvas_.glyph_texture(t); });
    return true;
  }

  CampusSceneStage& stage() { return *stage_; }
  const eng::Renderer& renderer() const { return renderer_; }
  const eng::CanvasRenderer& canvas() const { return canvas_; }

  // The view's update and the overlay's layout and draw list.
  void update(double dt = 1.0 / 60.0) {
    stage_->tree().update(dt);
    stage_->ui().update(dt);
    stage_->ui().update_layout();
    list_.clear();
    stage_->ui().draw(list_);
  }
  // The renderer's traversal and command building.
  void prepare() {
    renderer_.prepare(stage_->tree().root(), *stage_->campus().view_camera(),
                      {static_cast<float>(W), static_cast<float>(H)});
  }
  // The GL half: the 3D picture and the overlay, read back into `picture` when given and
  // shown; then the end-of-frame frees.
  void draw(eng::Image* picture = nullptr) {
    renderer_.draw({W, H, 0});
    canvas_.render(list_, stage_->text(), eng::CanvasTarget::fit_height(W, H));
    if (picture) *picture = eng::read_frame(*window_);
    window_->swap_buffers();
    stage_->ui().end_frame();
    stage_->bin().flush();
  }
  void frame(double dt = 1.0 / 60.0) {
    update(dt);
    prepare();
    draw();
  }
  // One frame, read back.
  eng::Image shoot(double dt = 1.0 / 60.0) {
    eng::Image picture;
    update(dt);
    prepare();
    draw(&picture);
    return picture;
  }

 private:
  std::unique_ptr<eng::Window> window_;
  eng::Renderer renderer_;
  eng::CanvasRenderer canvas_;
  std::unique_ptr<CampusSceneStage> stage_;
  eng::DrawList list_;
};

}  // namespace testing_support
