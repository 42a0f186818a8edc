/*
 * Resolves a panel name to a path through an ordered list, and a path to a factory through a map,
 * so a name can be known while nothing is registered for it. Opening a panel goes scene(name),
 * exists(path), instantiate(path).
 */
#include "game/ui/PanelRegistry.hpp"

namespace game {

PanelRegistry::PanelRegistry() {
  for (const auto& s : PANEL_SCENES) scenes_.push_back({std::string(s.name), std::string(s.path), std::string(s.title_key)});
}

void PanelRegistry::add(std::string path, Factory factory, std::vector<std::string> found_names) {
  // Adding a path again replaces its factory and names.
  by_path_[std::move(path)] = {std::move(factory), std::move(found_names)};
}

void PanelRegistry::remove(std::string_view path) {
  if (auto it = by_path_.find(path); it != by_path_.end()) by_path_.erase(it);
}

void PanelRegistry::add_scene(std::string name, std::string path) {
  scenes_.push_back({std::move(name), std::move(path), {}});
}

const PanelRegistry::Scene* PanelRegistry::scene(std::string_view name) const {
  for (const auto& s : scenes_) {
    // Points into scenes_, so a later add_scene may invalidate it; of two equal names the first
    // wins.
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool PanelRegistry::exists(std::string_view path) const { return by_path_.find(path) != by_path_.end(); }

std::unique_ptr<UiBasePanel> PanelRegistry::instantiate(std::string_view path, const Services* services) const {
  auto it = by_path_.find(path);
  // An empty factory still counts as existing, so callers must check for null.
  if (it == by_path_.end() || !it->second.factory) return nullptr;
  return it->second.factory(services);
}

std::vector<PanelRegistry::Entry> PanelRegistry::registered() const {
  std::vector<Entry> out;
  for (const auto& s : scenes_) {
    if (auto it = by_path_.find(s.path); it != by_path_.end()) out.push_back({s, it->second.found_names});
  }
  return out;
}

}  // namespace game
