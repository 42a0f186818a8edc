// The world map's rebuild from the store: sites into markers, marches into convoys, and
// the links between the red zone's hubs.

#include "game/core/GameState.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/WorldDemoMap.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldModels.hpp"
#include "game/world/WorldScenery.hpp"
#include "game/world/WorldSiteRules.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace game {

namespace {

// Stands in for each coordinate a record lacks: half of the 40-grid.
constexpr double kMissingCoordinate = 20.0;
constexpr float kHubSideOffset = 2.4f;  // hubs and bosses also keep scenery off their sides

// Anything but an array reads as an empty list. The result refers into `value`, which must outlive
// it.
const eng::JsonArray& list_of(const eng::Json& value) {
  const eng::JsonArray* list = value.if_array();
  return list ? *list : eng::js::empty_array();
}

// A previous rebuild's pieces by record id, taken by the first equal new record; those
// without an id can only be left.
template <class Piece>
class Reusable {
 public:
  void add(const std::string& id, Piece piece) {
    if (id.empty()) {
      unnamed_.push_back(piece);
    } else {
      // Equal ids are all kept, so two old pieces with the same id can serve two new records.
      by_id_.emplace(id, piece);
    }
  }
  // The piece of that id for which `same` holds, removed from the offer.
  template <class Same>
  std::optional<Piece> take(const std::string& id, Same&& same) {
    if (id.empty()) return std::nullopt;
    auto [first, last] = by_id_.equal_range(id);
    for (auto it = first; it != last; ++it) {
      if (!same(it->second)) continue;
      // Copied out first, because erasing the entry destroys the piece it holds.
      Piece piece = it->second;
      by_id_.erase(it);
      return piece;
    }
    return std::nullopt;
  }
  // Meant for after the last take: what is still here matched no new record.
  template <class Fn>
  void for_each_left(Fn&& fn) {
    for (auto& [id, piece] : by_id_) fn(piece);
    for (Piece& piece : unnamed_) fn(piece);
  }

 private:
  std::unordered_multimap<std::string, Piece> by_id_;
  std::vector<Piece> unnamed_;
};

}  // namespace

// Picks the store's lists or the demo ones, then rebuilds in a fixed order: the extent first,
// because sites and marches are placed through it, and the filter last, because new markers have
// not been through it yet.
void WorldMap3D::refresh_from_state() {
  const eng::JsonArray& store_sites = store_ ? list_of(store_->world_nodes) : eng::js::empty_array();
  const eng::JsonArray& store_marches = store_ ? list_of(store_->marches) : eng::js::empty_array();
  // Declared at function level because the pointers below may refer to them until the rebuilds are
  // done.
  eng::JsonArray demo_sites, demo_marches;
  const eng::JsonArray* sites = &store_sites;
  const eng::JsonArray* marches = &store_marches;
  demo_mode_ = store_sites.empty();
  if (demo_mode_) {
    demo_sites = WorldDemoMap::sites();
    sites = &demo_sites;
  }
  // Demo sites bring the demo marches with them, even if the store has marches of its own.
  if (demo_mode_ || store_marches.empty()) {
    demo_marches = WorldDemoMap::marches();
    marches = &demo_marches;
  }
  // The extent follows the largest single coordinate of the sites: sites at (12, 55) and (30, 8)
  // give 55. Marches do not count towards it.
  double largest = 0.0;
  for (const eng::Json& s : *sites) {
    if (!s.is_object()) continue;
    largest = std::max({largest, MapRecord::real(s, {"x"}), MapRecord::real(s, {"y"})});
  }
  style_->extent.set_logical_extent(largest);
  rebuild_sites(*sites);
  rebuild_marches(*marches);
  apply_filter();
}

// Rebuilds the convoys alone, placing them by the extent as it stands; this map sets that only in
// refresh_from_state.
void WorldMap3D::on_marches_updated(const eng::Json& marches) {
  const eng::JsonArray& list = list_of(marches);
  if (list.empty() && demo_mode_) {
    rebuild_marches(WorldDemoMap::marches());
  } else {
    rebuild_marches(list);
  }
}

// ---- sites -----------------------------------------------------------------------------

void WorldMap3D::rebuild_sites(const eng::JsonArray& list) {
  // The marked node may be about to go, so the selection is dropped first, even when its site
  // turns out to be kept.
  clear_selection();
  Reusable<Site> old;
  for (const Site& s : sites_) old.add(MapRecord::text(s.marker->get_node_data(), {"id"}), s);
  sites_.clear();
  keep_clear_.clear();
  // Squares widened for a hub or boss that has since left fall back to the ordinary reach; the
  // loop below widens again where needed.
  areas_.reset_reach();

  const PlayerIdentity player = PlayerIdentity::from(store_ ? store_->player : eng::Json());
  for (const eng::Json& entry : list) {
    if (!entry.is_object()) continue;
    // A copy, since the relation may be written into it and the store's record must stay as it is.
    eng::Json record = entry;
    std::string type = WorldSiteRules::canonical_type(record);
    if (!eng::js::has(record, "relation")) {
      record.get_object()["relation"] = WorldSiteRules::derive_relation(record, player);
    }
    const eng::Vec3 at = style_->extent.logical_to_world(MapRecord::real(record, {"x"}, kMissingCoordinate),
                                                         MapRecord::real(record, {"y"}, kMissingCoordinate));
    // The comparison covers the derived relation and the world position too, so a marker is also
    // remade when the player's ties to the site change or a new extent moves it.
    const std::optional<Site> kept =
        old.take(MapRecord::text(record, {"id"}), [&](const Site& s) {
          return s.type == type && s.marker->position() == at && s.marker->get_node_data() == record;
        });
    MapMarker* marker = kept ? kept->marker : nullptr;
    if (!marker) {
      auto made = instantiate_model<MapMarker>(ctx_, WorldSiteRules::marker_path(type));
      // A site whose model cannot be made is left out altogether: no entry in sites_ and no ground
      // kept clear.
      if (!made) continue;
      made->set_position(at);
      // The square is chosen by position once. A kept marker has not moved, so it is still in the
      // right one.
      marker = areas_.area_at(at).add_child(std::move(made));
      marker->apply_data(record);
      labels_unscaled_ = true;
    }
    sites_.push_back({marker, type});
    keep_clear_.emplace_back(at.x, at.z);
    // Large sites clear three points in a row along x: one at x 10 clears 7.6, 10 and 12.4.
    if (type == "red_zone_hub" || type == "boss") {
      keep_clear_.emplace_back(at.x + kHubSideOffset, at.z);
      keep_clear_.emplace_back(at.x - kHubSideOffset, at.z);
      areas_.widen(at, WorldMapAreas::LARGE_SITE_REACH);
    }
  }
  old.for_each_left([](Site& s) { s.marker->queue_free(); });
  // Both calls read the lists filled above, so they come after the loop.
  link_hubs();
  clear_scenery_for_sites();
}

// Sites that came after the city was laid out take the ground of the props under them;
// sites that left give it back.
void WorldMap3D::clear_scenery_for_sites() {
  // Without a value the city is not built yet, and start_up lays it out around the current points
  // itself. Equal points mean the props already fit.
  if (!scenery_clear_of_ || *scenery_clear_of_ == keep_clear_) return;
  // Filters the full layout from start-up, not the last result; that is how props return once a
  // site has left.
  WorldScenery::refill(*terrain_root_, WorldScenery::clear_of(scenery_, keep_clear_));
  scenery_clear_of_ = keep_clear_;
}

// The first refresh runs before the terrain is built and stops here; start_up calls again
// afterwards. Later site rebuilds relink through rebuild_sites.
void WorldMap3D::link_hubs() {
  if (!terrain_.hub_links()) return;
  std::vector<eng::Vec3> hubs;
  for (const Site& s : sites_) {
    if (s.type != "red_zone_hub") continue;
    const eng::Vec3 p = s.marker->position();
    hubs.emplace_back(p.x, WorldTerrain::HUB_LINK_HEIGHT, p.z);
  }
  WorldTerrain::link_hubs(*terrain_.hub_links(), *style_, hubs);
}

// ---- marches ---------------------------------------------------------------------------

void WorldMap3D::rebuild_marches(const eng::JsonArray& list) {
  struct Kept {
    MapMarchConvoy* convoy;
    Way way;
  };
  Reusable<Kept> old;
  for (std::size_t i = 0; i < convoys_.size(); ++i) {
    // convoys_ and ways_ run in parallel, so index i names one convoy and its way in both.
    old.add(MapRecord::text(convoys_[i]->get_march_data(), {"id"}), {convoys_[i], ways_[i]});
  }
  convoys_.clear();
  ways_.clear();

  const PlayerIdentity player = PlayerIdentity::from(store_ ? store_->player : eng::Json());
  for (const eng::Json& entry : list) {
    if (!entry.is_object()) continue;
    eng::Json record = entry;
    Way way;
    // Two spellings of each coordinate are accepted, from_x or originX, and likewise for the
    // target end.
    way.from = style_->extent.logical_to_world(MapRecord::real(record, {"from_x", "originX"}, kMissingCoordinate),
                                               MapRecord::real(record, {"from_y", "originY"}, kMissingCoordinate));
    way.to = style_->extent.logical_to_world(MapRecord::real(record, {"to_x", "targetX"}, kMissingCoordinate),
                                             MapRecord::real(record, {"to_y", "targetY"}, kMissingCoordinate));
    if (!eng::js::has(record, "faction")) {
      record.get_object()["faction"] = WorldSiteRules::derive_faction(record, player);
    }
    // An unchanged march is not set up again, so its convoy carries on from where it is. Both ends
    // are compared as well as the record, because a new extent moves them while the record stays
    // equal.
    const std::optional<Kept> kept = old.take(MapRecord::text(record, {"id"}), [&](const Kept& k) {
      return k.way.from == way.from && k.way.to == way.to && k.convoy->get_march_data() == record;
    });
    MapMarchConvoy* convoy = kept ? kept->convoy : nullptr;
    if (!convoy) {
      auto made = instantiate_model<MapMarchConvoy>(ctx_, MAP_MARCH_CONVOY_PATH);
      // Skipped before either list grows, which keeps convoys_ and ways_ the same length.
      if (!made) continue;
      convoy = marches_root_->add_child(std::move(made));
      convoy->setup(record, way.from, way.to);
      // New labels have not been scaled yet; this makes the next follow_zoom_with_labels run even
      // if the zoom did not change.
      labels_unscaled_ = true;
    }
    // The way's ground rectangle: both ends and the point the curve bows toward.
    const eng::Vec3 c = convoy->control_point();
    const eng::Vec2 lo = glm::min(glm::min(eng::Vec2(way.from.x, way.from.z), eng::Vec2(way.to.x, way.to.z)),
                                  eng::Vec2(c.x, c.z));
    const eng::Vec2 hi = glm::max(glm::max(eng::Vec2(way.from.x, way.from.z), eng::Vec2(way.to.x, way.to.z)),
                                  eng::Vec2(c.x, c.z));
    // Stored as corner and size: ends (0, 0) and (10, 0) with the control point at (5, 3) give
    // position (0, 0) and size (10, 3). cull_to_view tests this rectangle, not the moving convoy.
    way.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    convoys_.push_back(convoy);
    ways_.push_back(way);
  }
  old.for_each_left([this](Kept& k) {
    // A convoy that goes leaves the ring where it stood.
    if (ring_ && ring_->marked() == k.convoy) ring_->let_go();
    k.convoy->queue_free();
  });
}

}  // namespace game
