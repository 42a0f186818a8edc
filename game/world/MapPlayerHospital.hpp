#pragma once
// A player's hospital: a white block and tower with glass bands and red crosses on an
// octagonal base, ringed and lit in its relation's colour, with a light beam rising from
// the tower (not for neutral ones), its level badge and its name.

#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapMarker.hpp"

namespace game {

class MapPlayerHospital : public MapMarker {
 public:
  explicit MapPlayerHospital(const Services& services) : MapMarker(services, "MapPlayerHospital") {}

  eng::Label3D* badge() const { return badge_; }
  eng::Label3D* name_label() const { return name_label_; }
  eng::MeshInstance* beam() const { return beam_; }

 protected:
  void build() override;
  void show_record(const eng::Json& record) override;
  void animate(double t) override;

 private:
  eng::MeshInstance* ring_ = nullptr;
  eng::MeshInstance* beacon_ = nullptr;
  eng::MeshInstance* beam_ = nullptr;
  eng::Label3D* badge_ = nullptr;
  eng::Label3D* name_label_ = nullptr;
};

}  // namespace game
