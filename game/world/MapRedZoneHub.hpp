#pragma once
// A hub of the contested red zone, the largest site on the map: an octagonal plinth
// ringed in its holder's colour, a landmark building of its kind (the central hospital's
// twin towers, the ministry's columned hall, the airport's terminal and tower), flags,
// a shield dome with turning rings and a sky beam, its title, holder and bonus.

#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapMarker.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <string>
#include <vector>

namespace game {

class MapRedZoneHub : public MapMarker {
 public:
  explicit MapRedZoneHub(const Services& services)
      : MapMarker(services, "MapRedZoneHub"), state_(services.state) {}

  // "central_hospital", "ministry_grant" or "airport_cargo" from the subtype keys, else
  // from the id and name; anything unrecognised is the central hospital.
  static std::string infer_subtype(const eng::Json& record);

  const std::string& subtype() const { return subtype_; }
  eng::Color flag_color() const { return flag_; }
  eng::Label3D* title_label() const { return title_; }
  eng::Label3D* owner_label() const { return owner_; }
  eng::Label3D* buff_label() const { return buff_; }

 protected:
  void build() override;
  void show_record(const eng::Json& record) override;
  void animate(double t) override;
  bool keeps_authored_model() const override { return false; }
  bool has_phase() const override { return false; }

 private:
  void build_central_hospital();
  void build_ministry_grant();
  void build_airport_cargo();
  void paint_flag();

  // A record without a relation is the alliance's when its tag is the player's.
  const GameState* state_ = nullptr;
  std::string subtype_;
  eng::Color flag_ = WorldMapStyles::COL_RIVAL;  // as the placeholder owner text says
  std::vector<eng::MeshInstance*> flag_parts_;  // flag ring, flags, ring A, top cube
  eng::MeshInstance* dome_ = nullptr;
  eng::MeshInstance* beam_ = nullptr;
  eng::Node3D* ring_a_ = nullptr;
  eng::Node3D* ring_b_ = nullptr;
  eng::Label3D* title_ = nullptr;
  eng::Label3D* owner_ = nullptr;
  eng::Label3D* buff_ = nullptr;
};

}  // namespace game
