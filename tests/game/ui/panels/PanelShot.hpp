#pragma once
// A picture of the game with a panel open: a small town rendered headless behind the
// HUD of a PanelRig, at the rig's window size, saved under <temp>/shots/ to be looked at.

#include "engine/render/Renderer.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/Node.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"
#include "tests/support/DemoScene.hpp"
#include "tests/support/UiShot.hpp"

#include <functional>
#include <string>

namespace testing_support {

class PanelShot {
 public:
  PanelShot(PanelRig& rig, int width, int height);
  ~PanelShot();
  PanelShot(const PanelShot&) = delete;
  PanelShot& operator=(const PanelShot&) = delete;
  bool ok() const { return gl_.ok() && ok_; }
  // Renders the town and the interface over it and saves the picture as `name`.
  eng::Image save(const std::string& name);

 private:
  PanelRig& rig_;
  int width_;
  int height_;
  UiShot gl_;
  eng::Renderer renderer_;
  eng::Node world_;
  eng::MeshCache meshes_;
  DemoScene town_;
  unsigned town_fbo_ = 0;
  unsigned town_buffers_[2] = {};  // colour, depth and stencil
  bool ok_ = false;
};

// Runs `shoot` on both phones (1080 and 864 units wide) in Turkish and English, each time
// with a fresh rig (demonstration store, no client) and its picture; `tail` names the
// case in file names ("_tr_1080.png").
void on_every_phone(const std::function<void(PanelRig& rig, PanelShot& shot, const std::string& tail)>& shoot);

}  // namespace testing_support
