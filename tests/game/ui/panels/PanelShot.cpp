#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace testing_support {

PanelShot::PanelShot(PanelRig& rig, int width, int height)
    : rig_(rig), width_(width), height_(height), gl_(width, height) {
  std::string error;
  ok_ = renderer_.init({.shadow_map_size = 1024, .msaa_samples = 0}, &error);
  EXPECT_TRUE(ok_) << error;
  renderer_.set_text_engine(&rig_.text);
  town_ = build_demo_scene(world_, meshes_);
}

eng::Image PanelShot::save(const std::string& name) {
  rig_.frame(0.4);
  renderer_.render(world_, *town_.camera, {width_, height_, 0});
  eng::Image image = gl_.overlay(*rig_.ui, rig_.text);
  UiShot::save(image, name);
  return image;
}

}  // namespace testing_support
