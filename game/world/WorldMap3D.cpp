#include "game/world/WorldMap3D.hpp"

#include "engine/core/Viewport.hpp"
#include "engine/scene/Label3D.hpp"
#include "game/core/GameState.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/WorldLighting.hpp"
#include "game/world/WorldScenery.hpp"
#include "game/world/WorldSiteRules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

WorldMap3D::WorldMap3D(const ViewContext& context) : WorldView("WorldMap3D"), ctx_(context) {
  style_ = ctx_.services.world_style;
  if (!style_) {
    own_style_ = std::make_unique<WorldStyleContext>();
    style_ = own_style_.get();
  }
  terrain_root_ = emplace_child<eng::Node3D>("TerrainRoot");
  entities_root_ = emplace_child<eng::Node3D>("EntitiesRoot");
  areas_.build(*entities_root_);
  marches_root_ = emplace_child<eng::Node3D>("MarchesRoot");
}

WorldMap3D::~WorldMap3D() {
  // The store's notifications end before the markers they rebuild go.
  connections_.clear();
}

void WorldMap3D::on_enter_tree() {
  if (started_) return;
  started_ = true;
  start_up();
}

void WorldMap3D::start_up() {
  set_up_world_lighting(*this);
  camera_.build(*this);
  ring_ = emplace_child<WorldSelectionRing>(*style_);
  store_ = ctx_.services.state;
  if (store_) {
    connections_ += store_->world_map_updated.connect([this](const eng::Json&) { refresh_from_state(); });
    connections_ += store_->marches_updated.connect([this](const eng::Json& list) { on_marches_updated(list); });
  }
  refresh_from_state();
  terrain_.build(*terrain_root_, *style_);
  link_hubs();
  scenery_ = WorldScenery::layout(keep_clear_);
  WorldScenery::build(*terrain_root_, *style_, scenery_);
  scenery_clear_of_ = keep_clear_;
  apply_filter();
  cull_to_view();
}

// ---- frame -------------------------------------------------------------------------------

void WorldMap3D::update(double dt) {
  clock_ += dt;
  camera_.glide(dt);
  cull_to_view();
  follow_zoom_with_labels();
  terrain_.animate(clock_);
  // The selection ring turns and follows in its own update, after the convoys moved.
}

eng::Vec2 WorldMap3D::viewport_size() const {
  return ctx_.viewport ? ctx_.viewport->size() : eng::Vec2(540.f, 960.f);
}

// Squares and convoys out of sight are hidden; while a corner of the picture shows no
// ground (the camera cannot tell how far it sees), nothing is.
void WorldMap3D::cull_to_view() {
  const auto corners = camera_.ground_corners(viewport_size());
  WorldMapAreas::GroundQuad view{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (!corners[i]) {
      areas_.show_all();
      for (MapMarchConvoy* c : convoys_) c->show();
      return;
    }
    view[i] = {corners[i]->x, corners[i]->z};
  }
  areas_.cull(view);
  for (std::size_t i = 0; i < convoys_.size(); ++i) {
    const eng::Rect& b = ways_[i].bounds;
    const float margin = WorldMapAreas::SITE_REACH + (convoys_[i]->visible() ? WorldMapAreas::HIDE_SLACK : 0.f);
    convoys_[i]->set_visible(WorldMapAreas::near_view(b.position(), b.position() + b.size(), view, margin));
  }
}

float WorldMap3D::label_scale_for(float zoom) { return std::clamp(zoom / LABEL_ZOOM, 1.f, LABEL_GROWTH); }

void WorldMap3D::scale_labels(eng::Node& owner, float scale) {
  owner.for_each_child([scale](eng::Node& child) {
    if (child.kind() == eng::NodeKind::Label3D) static_cast<eng::Label3D&>(child).set_scale(scale);
  });
}

// Before each frame is drawn: after a change of the zoom that shows, and after a rebuild
// made markers or convoys (which build their labels once they are in the scene).
void WorldMap3D::follow_zoom_with_labels() {
  const float scale = label_scale_for(camera_.current_zoom());
  if (!labels_unscaled_ && std::abs(scale - label_scale_) < 0.005f * label_scale_) return;
  labels_unscaled_ = false;
  label_scale_ = scale;
  for (const Site& s : sites_) scale_labels(*s.marker, scale);
  for (MapMarchConvoy* c : convoys_) scale_labels(*c, scale);
}

// ---- filters -------------------------------------------------------------------------------

void WorldMap3D::set_filter(std::string_view filter) {
  filter_ = MapRecord::lower(filter);
  apply_filter();
  if (WorldSiteRules::is_zone_filter(filter_)) head_for_shown_site();
}

// A filter that leaves nothing to see where the camera is heading would show the player
// empty ground: the camera heads for the nearest site the filter still shows instead.
void WorldMap3D::head_for_shown_site() {
  const eng::Vec3 aim = camera_.target_focus();
  const auto ground = [](const eng::Vec3& p) { return eng::Vec2(p.x, p.z); };
  const MapMarker* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Site& s : sites_) {
    if (!s.marker->visible()) continue;
    const float d = glm::distance(ground(s.marker->position()), ground(aim));
    if (d <= FILTER_SIGHT) return;
    if (d < best) {
      best = d;
      nearest = s.marker;
    }
  }
  if (nearest) camera_.focus_world(nearest->position(), WorldMapCamera::FOCUS_ZOOM);
}

void WorldMap3D::apply_filter() {
  for (const Site& s : sites_) {
    s.marker->set_visible(WorldSiteRules::filter_shows(filter_, s.type, s.marker->position()));
    // A ring around nothing would mark a site the player no longer sees.
    if (!s.marker->visible() && selected() == s.marker) clear_selection();
  }
  // The links belong to the hubs: they go where the hubs go.
  if (eng::Node3D* links = terrain_.hub_links()) {
    links->set_visible(WorldSiteRules::filter_shows(filter_, "red_zone_hub", eng::Vec3(0.f)));
  }
}

// ---- camera --------------------------------------------------------------------------------

void WorldMap3D::focus_coords(float logical_x, float logical_y) {
  camera_.focus_world(style_->extent.logical_to_world(logical_x, logical_y), WorldMapCamera::FOCUS_ZOOM);
}

void WorldMap3D::focus_red_zone() { camera_.aim(eng::Vec3(0.f), WorldMapCamera::RED_ZONE_ZOOM); }

void WorldMap3D::set_zoom_immediate(float zoom, const eng::Vec3& focus) {
  camera_.jump(zoom, focus);
  cull_to_view();
}

eng::Rect WorldMap3D::get_visible_viewport_rect() const {
  const auto max = static_cast<float>(style_->extent.logical_max);
  if (!camera_.camera()) return {0.f, 0.f, max, max};
  eng::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  bool any = false;
  for (const auto& c : camera_.ground_corners(viewport_size())) {
    if (!c) continue;
    const eng::Vec2 p = style_->extent.world_to_logical(*c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    any = true;
  }
  if (!any) return {0.f, 0.f, max, max};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace game
