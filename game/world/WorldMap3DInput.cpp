// The world map's input: drags pan, the wheel and two-finger pinches zoom, and a tap
// selects the site or march under it through their pick areas.

#include "engine/scene/RayCast.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "game/world/WorldSiteRules.hpp"

namespace game {

namespace {
constexpr float kTapRayLength = 220.f;
}  // namespace

void WorldMap3D::handle_input(const eng::InputEvent& event) {
  if (!is_visible_in_tree()) {
    gestures_.reset();
    return;
  }
  const std::optional<eng::ui::Gesture> g = gestures_.handle(event);
  if (!g) return;
  switch (g->type) {
    case eng::ui::GestureType::Tap: tap_at(g->position); break;
    case eng::ui::GestureType::Drag: camera_.pan(g->delta); break;
    // Fingers moving apart zoom in.
    case eng::ui::GestureType::Pinch: camera_.zoom_by(-g->spread * WorldMapCamera::PINCH_ZOOM_PER_PIXEL); break;
    case eng::ui::GestureType::Zoom: camera_.zoom_by(-g->steps * WorldMapCamera::WHEEL_ZOOM_STEP); break;
    default: break;
  }
}

void WorldMap3D::tap_at(eng::Vec2 screen) {
  eng::Camera* camera = camera_.camera();
  if (!camera) return;
  const eng::Ray ray = camera->ray_through(screen, viewport_size());
  const std::optional<eng::RayHit> hit = eng::ray_cast(*this, ray, kTapRayLength, WorldMapStyles::PICK_LAYER);
  if (!hit) {
    clear_selection();
    return;
  }
  const eng::PickArea& area = *hit->area;
  if (area.tag == WorldMapStyles::SITE_TAG) {
    if (auto* marker = dynamic_cast<MapMarker*>(area.subject)) {
      // A copy: listeners may rebuild the map, and the marker with it.
      const eng::Json record = marker->get_node_data();
      select(marker, record, false);
      node_selected.emit(record);
    }
  } else if (area.tag == WorldMapStyles::MARCH_TAG) {
    if (auto* convoy = dynamic_cast<MapMarchConvoy*>(area.subject)) {
      const eng::Json record = convoy->get_march_data();
      select(convoy, record, true);
      march_selected.emit(record);
    }
  }
}

void WorldMap3D::select(eng::Node3D* node, const eng::Json& record, bool march) {
  const float scale = march ? WorldSiteRules::MARCH_RING_SCALE
                            : WorldSiteRules::ring_scale(WorldSiteRules::canonical_type(record));
  const eng::Color colour = WorldMapStyles::faction_color(MapRecord::text(record, {"faction", "relation"}, "self"));
  ring_->show_under(*node, scale, colour);
}

void WorldMap3D::clear_selection() {
  if (ring_) ring_->hide_ring();
}

}  // namespace game
