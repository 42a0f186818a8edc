#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr int kLabelW = 160, kLabelH = 120;

// Pixels of a frame that are mostly red (the label's text) and mostly blue (its outline).
struct Ink {
  int red = 0, blue = 0;
  Vec2 red_center{0.f};
};

Ink ink(const eng::Image& img) {
  Ink out;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const auto* p = img.pixel(x, y);
      if (p[0] > 150 && p[1] < 80 && p[2] < 80) {
        ++out.red;
        out.red_center += Vec2(static_cast<float>(x), static_cast<float>(y));
      }
      if (p[2] > 150 && p[0] < 80 && p[1] < 80) ++out.blue;
    }
  }
  if (out.red > 0) out.red_center /= static_cast<float>(out.red);
  return out;
}

// A dark frame with a camera at (0, 0, 8) looking along -z and one red label with a blue
// outline at the origin.
class LabelRender : public ::testing::Test {
 protected:
  void SetUp() override {
    win_ = testing_support::make_headless_window(kLabelW, kLabelH);
    ASSERT_TRUE(win_);
    std::string error;
    ASSERT_TRUE(renderer_.init({.shadow_map_size = 256, .msaa_samples = 0}, &error)) << error;
    renderer_.set_text_engine(&text_);
    auto* env = root_.emplace_child<eng::EnvironmentNode>();
    env->environment.sky.enabled = false;
    env->environment.sky.clear_color = {0, 0, 0};
    env->environment.tone_mapping = eng::ToneMapping::Linear;
    camera_ = root_.emplace_child<eng::Camera>();
    camera_->set_position({0, 0, 8});
    label_ = root_.emplace_child<eng::Label3D>();
    label_->text = "HQ 112";
    label_->color = {1, 0, 0, 1};
    label_->outline_color = {0, 0, 1, 1};
    label_->outline_size = 4;
    label_->font_size = 40;
    label_->pixel_size = 0.02f;
  }
  eng::Image frame() {
    renderer_.render(root_, *camera_, {kLabelW, kLabelH, 0});
    return eng::read_frame(*win_);
  }

  std::unique_ptr<eng::Window> win_;
  eng::Renderer renderer_;
  eng::TextEngine text_;
  eng::Node root_;
  eng::MeshCache meshes_;
  eng::Camera* camera_ = nullptr;
  eng::Label3D* label_ = nullptr;
};

TEST_F(LabelRender, DrawsOutlinedTextCentredOnItsPosition) {
  const Ink a = ink(frame());
  ASSERT_GT(a.red, 40);
  EXPECT_GT(a.blue, 20);
  EXPECT_NEAR(a.red_center.x, kLabelW / 2.f, 6.f);
  EXPECT_NEAR(a.red_center.y, kLabelH / 2.f, 6.f);
  // Twice the pixel size: the text covers about four times the pixels.
  label_->pixel_size = 0.04f;
  const Ink b = ink(frame());
  EXPECT_GT(b.red, a.red * 3);
  EXPECT_LT(b.red, a.red * 5);
  // An offset of 50 label pixels upward moves it up by 50 × 0.04 world units.
  label_->offset = {0, 50};
  const Ink c = ink(frame());
  const Vec2 want = camera_->project({0, 2, 0}, {kLabelW, kLabelH});
  EXPECT_NEAR(c.red_center.y, want.y, 4.f);
  EXPECT_EQ(renderer_.stats().draw_calls, 1);
}

TEST_F(LabelRender, GeometryInFrontHidesItUnlessDepthTestIsOff) {
  auto wall = root_.emplace_child<eng::MeshInstance>(
      meshes_.box({6, 3, 0.2f}), eng::Material::unshaded_color({.color = {0.5f, 0.5f, 0.5f}}));
  wall->set_position({0, 0, 2});
  EXPECT_EQ(ink(frame()).red, 0);
  label_->depth_test = false;
  EXPECT_GT(ink(frame()).red, 40);
  // Behind the camera nothing is drawn, depth test or not.
  label_->set_position({0, 0, 12});
  EXPECT_EQ(ink(frame()).red, 0);
}

TEST_F(LabelRender, BillboardsFaceTheCameraWhileFixedLabelsKeepTheirTurn) {
  // Seen from the side (camera turned to look along +x at the label).
  camera_->set_position({-8, 0, 0});
  camera_->set_rotation_degrees({0, -90, 0});
  struct Case {
    bool billboard;
    float yaw;
    bool visible;
  } cases[] = {{true, 0, true}, {false, 0, false}, {false, -90, true}};
  for (const auto& c : cases) {
    label_->billboard = c.billboard;
    label_->set_rotation_degrees({0, c.yaw, 0});
    const Ink i = ink(frame());
    if (c.visible) {
      EXPECT_GT(i.red, 40) << c.billboard << " " << c.yaw;
    } else {
      EXPECT_LT(i.red, 5) << c.billboard << " " << c.yaw;
    }
  }
}

// A pulsing colour repaints the label's quads without laying its text out again; a change
// of text does lay it out.
TEST_F(LabelRender, ColourChangeKeepsTheLayoutAndShowsTheNewColour) {
  ASSERT_GT(ink(frame()).red, 40);
  const auto layouts = [this] { return text_.stats().layouts_built + text_.stats().layout_cache_hits; };
  const auto before = layouts();
  label_->color = {0, 0, 1, 1};
  label_->outline_color = {1, 0, 0, 1};
  const Ink swapped = ink(frame());
  EXPECT_EQ(layouts(), before);
  // Text and outline traded colours: what was blue outline is red now, and the other way.
  const Ink original = [this] {
    label_->color = {1, 0, 0, 1};
    label_->outline_color = {0, 0, 1, 1};
    return ink(frame());
  }();
  EXPECT_EQ(layouts(), before);
  EXPECT_GT(swapped.blue, 40);
  EXPECT_NEAR(swapped.blue, original.red, original.red / 5 + 2);
  EXPECT_NEAR(swapped.red, original.blue, original.blue / 5 + 2);
  label_->text = "HQ 113";
  ink(frame());
  EXPECT_GT(layouts(), before);
}

// A countdown's label is rebuilt into the quads it kept: after a longer text, a shorter
// one draws exactly what a label showing only that text draws, nothing of the longer.
TEST_F(LabelRender, TextChangedToLongerThenShorterDrawsLikeAFreshLabel) {
  for (const char* text : {"05:00", "12:34:56 kalan", "05:01"}) {
    label_->text = text;
    ASSERT_GT(ink(frame()).red, 20) << text;
  }
  const eng::Image changed = frame();
  eng::Renderer fresh;
  std::string error;
  ASSERT_TRUE(fresh.init({.shadow_map_size = 256, .msaa_samples = 0}, &error)) << error;
  fresh.set_text_engine(&text_);
  fresh.render(root_, *camera_, {kLabelW, kLabelH, 0});
  const eng::Image want = eng::read_frame(*win_);
  EXPECT_EQ(changed.rgba, want.rgba);
  const Ink longer = [this] {
    label_->text = "12:34:56 kalan";
    return ink(frame());
  }();
  EXPECT_GT(longer.red, ink(want).red * 3 / 2);
}

// The 2D canvas pass draws after the 3D frame into the same framebuffer, sharing the
// glyph texture with the labels.
TEST_F(LabelRender, CanvasPassDrawsOverTheFrame) {
  eng::CanvasRenderer canvas;
  std::string error;
  ASSERT_TRUE(canvas.init(&error)) << error;
  renderer_.set_text_engine(&text_, [&canvas](eng::TextEngine& t) { return canvas.glyph_texture(t); });
  auto* box = root_.emplace_child<eng::MeshInstance>(
      meshes_.box({20, 20, 0.2f}), eng::Material::unshaded_color({.color = {0, 1, 0}}));
  box->set_position({0, 0, -3});
  renderer_.render(root_, *camera_, {kLabelW, kLabelH, 0});
  eng::DrawList list;
  const auto target = eng::CanvasTarget::fit_height(kLabelW, kLabelH);
  list.add_rect({0, 0, 200, 200}, {1, 1, 1, 1});  // top-left corner in design units
  canvas.render(list, text_, target);
  const eng::Image img = eng::read_frame(*win_);
  const auto* corner = img.pixel(2, 2);
  EXPECT_GT(corner[0], 250);
  EXPECT_GT(corner[2], 250);
  const auto* right = img.pixel(kLabelW - 3, kLabelH - 3);  // still the green 3D box
  EXPECT_LT(right[0], 10);
  EXPECT_GT(right[1], 250);
  EXPECT_GT(ink(img).red, 40);  // the label through the shared glyph texture
}

}  // namespace
