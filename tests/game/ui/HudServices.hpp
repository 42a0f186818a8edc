#pragma once
// The services a HUD runs on in tests: a manual clock, a translation table, configuration,
// the store, silent sounds and the style caches, wired into one context; plus an empty
// panel registry for the test to fill.

#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/ui/UiStyleContext.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct HudServices {
  eng::ManualClock clock;
  eng::Translations translations;
  game::GameConfig config{nullptr, &translations};
  game::GameState state{clock, nullptr, &translations};
  game::AudioManager audio{nullptr};
  game::UiStyleContext style;
  game::Services services;
  game::PanelRegistry panels;

  HudServices() {
    services.translations = &translations;
    services.config = &config;
    services.state = &state;
    services.audio = &audio;
    services.ui_style = &style;
  }
  // The packaged translation table of the source tree; false when it does not read.
  bool load_packaged_translations() {
    std::ifstream in(std::filesystem::path(QV_SOURCE_ASSETS_DIR) / "i18n/translations.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return translations.load_json(text.str());
  }

  HudServices(const HudServices&) = delete;
  HudServices& operator=(const HudServices&) = delete;
};

}  // namespace testing_support
