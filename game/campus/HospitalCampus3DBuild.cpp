// What the campus builds: sky and lights, the exterior group (grounds, building slots,
// traffic, the selection ring), the interior grid, and the buildings with their scaffolds
// on every refresh.

#include "game/campus/CampusDaylight.hpp"
#include "game/campus/CampusGrounds.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/CampusSlots.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/campus/InteriorGrid3D.hpp"

namespace game {

using eng::Vec3;

namespace {

// A frame of yellow poles and bars around a building under construction, with a crane
// on one corner pole that the campus swings.
void build_scaffold(const MeshKit& k, eng::Node3D& s) {
  // The poles are 5.4 high and centred at 2.7, so their feet stand at ground level.
  const Vec3 flat(0.f);
  constexpr float x = 3.1f, z = 2.6f;
  for (float px : {-x, x}) {
    for (float pz : {-z, z}) k.add_cyl(s, 0.08f, 0.08f, 5.4f, {px, 2.7f, pz}, "hazard_yellow", 8, flat, false);
  }
  // Three levels of bars join the poles. The lengths are the pole spacing plus 0.1, for example 2
  // * 3.1 + 0.1 = 6.3, so that a bar reaches 0.05 past the pole centres and leaves no gap at the
  // corners.
  for (float y : {1.8f, 3.6f, 5.2f}) {
    for (float pz : {-z, z}) k.add_box(s, {6.3f, 0.12f, 0.12f}, {0.f, y, pz}, "hazard_yellow", flat, false);
    for (float px : {-x, x}) k.add_box(s, {0.12f, 0.12f, 5.3f}, {px, y, 0.f}, "hazard_yellow", flat, false);
  }
  // The campus finds the crane by this name on each frame; under another name it would stand
  // still.
  auto* crane = s.emplace_child<eng::Node3D>("CraneArm");
  crane->set_position({x, 5.8f, -z});
  k.add_cyl(*crane, 0.12f, 0.16f, 1.8f, {0.f, -0.4f, 0.f}, "hazard_yellow", 8, flat, false);
  // The beam runs from -3.5 to 0.7 along x around the pole, so its long end reaches inwards over
  // the building at rest.
  k.add_box(*crane, {4.2f, 0.18f, 0.22f}, {-1.4f, 0.45f, 0.f}, "hazard_yellow", flat, false);
}

}  // namespace

void HospitalCampus3D::build_environment() {
  const CampusDaylight daylight = add_campus_daylight(*this);
  environment_ = daylight.environment;
  sun_ = daylight.sun;
}

// The groups and the ring node are made even without a kit, so that the other methods can use them
// unchecked; the ring and the grounds are then just empty.
void HospitalCampus3D::build_exterior() {
  exterior_ = emplace_child<eng::Node3D>("Exterior");
  auto* grounds = exterior_->emplace_child<eng::Node3D>("GroundsGroup");
  buildings_group_ = exterior_->emplace_child<eng::Node3D>("Buildings");
  traffic_group_ = exterior_->emplace_child<eng::Node3D>("Traffic");
  ring_ = exterior_->emplace_child<eng::Node3D>("SelectionRing");
  ring_->hide();
  if (const CampusKit* kit = ctx_.services.campus_kit) {
    // Flattened: bands lying on the ground rather than tubes standing on it.
    kit->kit.add_torus(*ring_, 4.1f, 4.55f, {0.f, 0.14f, 0.f}, "neon_teal", 32)->set_scale({1.f, 0.3f, 1.f});
    kit->kit.add_torus(*ring_, 4.65f, 4.82f, {0.f, 0.16f, 0.f}, "gold_accent", 32)->set_scale({1.f, 0.3f, 1.f});
    build_campus_grounds(kit->kit, *grounds);
  }
  traffic_ = std::make_unique<CampusTraffic>(ctx_, *traffic_group_);
}

// Leaves grid_ null when the model cannot be made, which is why its users test it first.
void HospitalCampus3D::build_interior_grid() {
  auto grid = instantiate_model<InteriorGrid3D>(ctx_, INTERIOR_GRID_PATH);
  if (!grid) return;
  grid->hide();
  grid_ = add_child(std::move(grid));
  // The grid's choices are the campus's own.
  connections_ += grid_->room_selected.connect([this](const eng::Json& room) { room_selected.emit(room); });
  connections_ += grid_->room_placement_confirmed.connect(
      [this](const std::string& type, int gx, int gy, int rot) { room_placement_confirmed.emit(type, gx, gy, rot); });
}

void HospitalCampus3D::rebuild_buildings(const eng::Json& collection) {
  // The scaffolds are children of these nodes and go with them. Both lists are cleared at once, so
  // that neither keeps a pointer to a node queued for removal.
  for (const Building& b : buildings_) b.node->queue_free();
  buildings_.clear();
  scaffolds_.clear();
  // The result is indexed like BUILDING_SLOTS: records[i] belongs to slot i.
  const auto records = records_by_slot(collection);
  const CampusKit* kit = ctx_.services.campus_kit;
  for (std::size_t i = 0; i < BUILDING_SLOTS.size(); ++i) {
    const BuildingSlot& slot = BUILDING_SLOTS[i];
    const eng::Json& record = records[i];
    std::unique_ptr<eng::Node3D> node = instantiate_model<eng::Node3D>(ctx_, slot.prefab);
    // A skipped slot shifts the later entries, so an index into buildings_ is not a slot number;
    // look buildings up by id.
    if (!node) continue;
    Building b{.id = building_id(record, slot.type), .record = record, .badge_height = slot.badge_height};
    node->set_name(b.id);
    node->set_transform({slot.x, 0.f, slot.z}, Vec3(0.f), Vec3(1.f));
    // A new model starts without the alarm, so a rebuild during code blue has to pass it on.
    if (auto* model = dynamic_cast<ExteriorBuildingVisual*>(node.get())) model->set_alert_pulse(code_blue_);
    // The group takes ownership; b.node is a borrowed pointer from here on.
    b.node = buildings_group_->add_child(std::move(node));
    // The status "upgrading" is what brings up a scaffold. It hangs under the building, so its
    // coordinates are relative to the building's centre.
    if (kit && eng::js::get_text(record, "status") == "upgrading") {
      auto* s = b.node->emplace_child<eng::Node3D>("Scaffold");
      build_scaffold(kit->kit, *s);
      scaffolds_.emplace_back(b.id, s);
    }
    buildings_.push_back(std::move(b));
  }
}

}  // namespace game
