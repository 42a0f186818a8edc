#pragma once
// The 3D world map: the store's sites as markers and its marches as moving convoys on a
// night city, seen through a tilted camera that pans, zooms and glides. It works out how
// each site relates to the player, links the red zone's hubs, filters the markers by
// zone and announces taps on a site or a march. With no sites in the store it shows its
// own demonstration map, and with sites but no marches it adds ambient marches, so that
// the map never looks empty.
//
// Scene: `CameraRig` > `CameraPitch` > camera; `TerrainRoot` (terrain, scenery and
// `HubLinksRoot`); `EntitiesRoot` (the markers, grouped by the square they stand on);
// `MarchesRoot` (the convoys); `SelectionRing`; `SunLight`, `FillLight` and the
// environment. Built when the map first enters the scene.
//
// Rebuilds follow the store: a site or march whose record, kind and place did not change
// keeps its marker or convoy (so a pushed update costs only what changed); every other
// one is made afresh.

#include "engine/core/Signal.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/core/ViewContext.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapMarker.hpp"
#include "game/world/WorldMapAreas.hpp"
#include "game/world/WorldMapCamera.hpp"
#include "game/world/WorldScenery.hpp"
#include "game/world/WorldSelectionRing.hpp"
#include "game/world/WorldTerrain.hpp"
#include "game/world/WorldView.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameState;
struct PlayerIdentity;

class WorldMap3D : public WorldView {
 public:
  explicit WorldMap3D(const ViewContext& context);
  ~WorldMap3D() override;

  // ---- WorldView ----------------------------------------------------------------------
  eng::Camera* view_camera() const override { return camera_.camera(); }
  void handle_input(const eng::InputEvent& event) override;
  void refresh_from_state() override;
  void set_filter(std::string_view filter) override;
  void focus_coords(float logical_x, float logical_y) override;
  void focus_red_zone() override;
  void set_zoom_immediate(float zoom, const eng::Vec3& focus = eng::Vec3(0.f)) override;
  eng::Rect get_visible_viewport_rect() const override;

  void update(double dt) override;

  // ---- what the map shows ---------------------------------------------------------------
  // A site as the map shows it: its marker (which holds the record) and canonical type.
  struct Site {
    MapMarker* marker = nullptr;
    std::string type;
  };
  const std::vector<Site>& sites() const { return sites_; }
  const std::vector<MapMarchConvoy*>& convoys() const { return convoys_; }
  const std::vector<eng::Vec2>& keep_clear_points() const { return keep_clear_; }
  const std::string& active_filter() const { return filter_; }
  bool demo_mode() const { return demo_mode_; }
  double clock() const { return clock_; }

  // The sites' and convoys' labels are sized in the world, so zoomed out they would shrink
  // out of reading: from LABEL_ZOOM on they grow with the distance, keeping their size on
  // screen, up to LABEL_GROWTH times their own. (The red zone's own label is large enough.)
  static constexpr float LABEL_ZOOM = 30.f;
  static constexpr float LABEL_GROWTH = 2.f;
  static float label_scale_for(float zoom);
  float label_scale() const { return label_scale_; }
  // Gives the labels of a marker or convoy (its direct children) the scale.
  static void scale_labels(eng::Node& owner, float scale);

  // A zone filter leaves the camera where it is heading while a site it shows stands
  // this close to the focus (well inside the picture at any zoom); otherwise the camera
  // heads for the nearest such site.
  static constexpr float FILTER_SIGHT = 12.f;

  WorldMapCamera& camera_rig() { return camera_; }
  const WorldMapCamera& camera_rig() const { return camera_; }
  const WorldTerrain& terrain() const { return terrain_; }
  const WorldSelectionRing& selection_ring() const { return *ring_; }
  const WorldMapAreas& areas() const { return areas_; }
  // The marker or convoy under the selection ring; null when nothing is selected.
  const eng::Node3D* selected() const { return ring_ ? ring_->marked() : nullptr; }

  // The tap test at a window position: selects and announces the site or march there,
  // or clears the selection over empty ground.
  void tap_at(eng::Vec2 screen);
  // The store's marches changed.
  void on_marches_updated(const eng::Json& marches);

 private:
  void on_enter_tree() override;
  void start_up();
  void rebuild_sites(const eng::JsonArray& list);
  void rebuild_marches(const eng::JsonArray& list);
  void link_hubs();
  void clear_scenery_for_sites();
  void apply_filter();
  void head_for_shown_site();
  void select(eng::Node3D* node, const eng::Json& record, bool march);
  void clear_selection();
  void cull_to_view();
  void follow_zoom_with_labels();
  eng::Vec2 viewport_size() const;

  ViewContext ctx_;
  WorldStyleContext* style_ = nullptr;
  std::unique_ptr<WorldStyleContext> own_style_;
  GameState* store_ = nullptr;
  eng::Connections connections_;
  eng::ui::GestureRecognizer gestures_{WORLD_GESTURES};

  WorldMapCamera camera_;
  WorldTerrain terrain_;
  WorldMapAreas areas_;
  eng::Node3D* terrain_root_ = nullptr;
  eng::Node3D* entities_root_ = nullptr;
  eng::Node3D* marches_root_ = nullptr;
  WorldSelectionRing* ring_ = nullptr;

  std::vector<Site> sites_;
  // Where each convoy runs: its ends on the ground and the ground rectangle its way covers.
  struct Way {
    eng::Vec3 from{0.f}, to{0.f};
    eng::Rect bounds;
  };
  std::vector<MapMarchConvoy*> convoys_;
  std::vector<Way> ways_;  // one per convoy
  std::vector<eng::Vec2> keep_clear_;
  // The city as laid out at start-up, and the keep-clear points its batches now make room for.
  SceneryLayout scenery_;
  std::optional<std::vector<eng::Vec2>> scenery_clear_of_;  // none before the city is built
  std::string filter_ = "all";
  bool demo_mode_ = false;
  bool started_ = false;
  double clock_ = 0.0;
  float label_scale_ = 1.f;
  bool labels_unscaled_ = true;
};

}  // namespace game
