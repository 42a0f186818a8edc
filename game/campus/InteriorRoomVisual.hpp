#pragma once
// The 3D model of one interior room, one design per room type: a cut-away shell sized to
// the room's tiles, its furniture and a floating sign. The ICU's status bar and the
// quarantine cell's beacon alternate red and amber while code blue concerns the room; the
// switch is between shared palette materials.

#include "game/campus/LampMaterials.hpp"
#include "game/campus/ProceduralModel.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class InteriorRoomVisual : public ProceduralModel {
 public:
  static constexpr std::array<std::string_view, 8> ROOM_TYPES{
      "triage", "er_bay", "or", "icu", "quarantine_cell", "pharmacy", "lounge", "chief_office"};

  explicit InteriorRoomVisual(const MeshKit& kit, std::string_view room_type = "triage",
                              std::string name = "InteriorRoomVisual");

  const std::string& room_type() const { return room_type_; }
  // Any string is kept; one outside the eight builds the triage room. Type and size
  // changes rebuild at once when the model is in the scene.
  void set_room_type(std::string_view type);
  glm::ivec2 grid_size() const { return grid_size_; }  // columns, rows
  void set_grid_size(glm::ivec2 size);
  float tile_size() const { return tile_size_; }
  void set_tile_size(float size);
  // The shell's width and depth: tiles times the tile size, less 0.14.
  eng::Vec2 shell_size() const;

  // The alarm rhythm of the pulse lights; kept across rebuilds.
  void set_code_blue(bool on) { code_blue_ = on; }
  bool code_blue() const { return code_blue_; }
  const std::vector<eng::MeshInstance*>& pulse_lights() const { return pulses_; }

  void update(double dt) override;

 protected:
  void forget_parts() override { pulses_.clear(); }
  void build(eng::Node3D& group) override;

 private:
  std::string room_type_;
  glm::ivec2 grid_size_{2, 2};
  float tile_size_ = 2.6f;
  std::vector<eng::MeshInstance*> pulses_;
  std::vector<bool> amber_;  // per pulse light: its steady look is amber (else teal)
  LampMaterials lamps_;
  eng::MaterialPtr teal_;
  double t_ = 0.0;
  bool code_blue_ = false;
};

}  // namespace game
