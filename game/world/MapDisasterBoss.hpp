#pragma once
// A disaster boss, the map's large hostile site: a dark base ringed in the disaster's
// accent colour under a glowing aura dome, with the model of its kind (an earthquake's
// broken towers over glowing fissures, a pandemic's virus core, a chemical spill's tipped
// tank), its title and HP, and a gold rally ring and beacon while a rally is on.

#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapMarker.hpp"

#include <string>

namespace game {

class MapDisasterBoss : public MapMarker {
 public:
  explicit MapDisasterBoss(const Services& services) : MapMarker(services, "MapDisasterBoss") {}

  // "earthquake", "pandemic" or "chemical_spill" from a record's subtype keys, else from
  // its name; anything unrecognised is an earthquake.
  static std::string infer_subtype(const eng::Json& record);
  static eng::Color accent_of(std::string_view subtype);

  const std::string& subtype() const { return subtype_; }
  eng::Color accent() const { return accent_; }
  void set_rally_active(bool on);
  bool rally_active() const { return rally_; }

  eng::Label3D* title_label() const { return title_; }
  eng::Label3D* hp_label() const { return hp_; }
  eng::Label3D* rally_label() const { return rally_label_; }

 protected:
  void build() override;
  void show_record(const eng::Json& record) override;
  void animate(double t) override;
  bool keeps_authored_model() const override { return false; }

 private:
  void build_pandemic();
  void build_chemical_spill();
  void build_earthquake();

  std::string subtype_;
  eng::Color accent_{};
  bool rally_ = false;
  eng::MeshInstance* outer_ring_ = nullptr;
  eng::MeshInstance* rally_ring_ = nullptr;
  eng::Node3D* rally_beacon_ = nullptr;
  eng::MeshInstance* aura_ = nullptr;
  eng::Label3D* title_ = nullptr;
  eng::Label3D* hp_ = nullptr;
  eng::Label3D* rally_label_ = nullptr;
};

}  // namespace game
