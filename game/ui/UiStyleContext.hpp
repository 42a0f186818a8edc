#pragma once
// The memory of the style kit: the interface theme (filled by the first get_theme and
// kept for the run) and the decoded portraits by resolved path. The application owns one
// and hands it out through Services::ui_style; without one the kit still works, it only
// rebuilds the theme and decodes portraits on every call.

#include "engine/core/Image.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng::ui {
class Theme;
}

namespace game {

struct UiStyleContext {
  std::shared_ptr<const eng::ui::Theme> theme;
  std::map<std::string, std::shared_ptr<const eng::Image>, std::less<>> portraits;
  // The installation's resource directory: portraits that the resource tree cannot give
  // are looked for as plain files below it ("assets/portraits/x.png"). Empty: not used.
  std::filesystem::path install_dir;
};

}  // namespace game
