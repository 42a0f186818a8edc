/*
 * Drives the boot screen from the resource check to the main scene. open() builds the controls,
 * connects the signals and only then starts the updater, whose signals move the progress bar and
 * end in on_ota_completed(). From there the flow either resumes a session or shows the way-in
 * buttons, and a successful way in passes through enter_main_scene(). The flags forced_update_,
 * check_ended_ and transition_started_ gate these steps, and the status line and dialog error are
 * kept as data so that refresh_texts() can rebuild them in another language.
 */
#include "game/boot/BootScene.hpp"

#include "engine/i18n/Translations.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ImageRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/OtaUpdater.hpp"

namespace game {

BootScene::~BootScene() = default;

// build_layout() must come first, since the later steps dereference the controls it creates.
// Signals are connected before check_and_apply(), so an answer given during that call is still
// heard. Without an updater the check counts as ended at once, which lets the player in.
void BootScene::open(const ScreenContext& context) {
  ctx_ = context;
  build_layout();
  load_splash();
  modal_->set_visible(false);
  show_actions(false);
  set_error({});
  connect_signals();
  refresh_texts();
  set_register_mode(false);
  if (ctx_.services.ota) {
    ctx_.services.ota->check_and_apply();
  } else {
    on_ota_completed(false, "");
  }
}

std::string BootScene::tr(std::string_view key) const {
  return ctx_.services.translations ? ctx_.services.translations->translate(key) : std::string(key);
}

void BootScene::play(std::string_view cue) const {
  if (ctx_.services.audio) ctx_.services.audio->play_sfx(cue);
}

// A missing, unreadable or undecodable picture is no error: the splash stays hidden, as the layout
// made it, and the plain background shows.
void BootScene::load_splash() {
  static constexpr std::string_view path = "assets/ui/splash_bg.png";
  auto* res = ctx_.services.resources;
  if (!res || !res->exists(path)) return;
  auto bytes = res->read(path);
  if (!bytes) return;
  auto image = eng::decode_image(*bytes);
  if (!image) return;
  splash_->set_image(std::make_shared<const eng::Image>(std::move(*image)));
  splash_->set_visible(true);
}

void BootScene::connect_signals() {
  connections_ += locale_button_->pressed.connect([this] { on_locale_pressed(); });
  connections_ += guest_button_->pressed.connect([this] { on_guest_pressed(); });
  connections_ += login_open_button_->pressed.connect([this] { on_login_open_pressed(); });
  connections_ += login_tab_->pressed.connect([this] { set_register_mode(false); });
  connections_ += register_tab_->pressed.connect([this] { set_register_mode(true); });
  connections_ += cancel_->pressed.connect([this] { on_cancel_pressed(); });
  connections_ += submit_->pressed.connect([this] { on_submit_pressed(); });
  if (auto* ota = ctx_.services.ota) {
    connections_ += ota->ota_progress.connect([this](double p, const std::string& t) { on_ota_progress(p, t); });
    connections_ += ota->force_apk_update_required.connect(
        [this](const std::string& url, const std::string& v) { on_forced_update(url, v); });
    connections_ += ota->ota_completed.connect([this](bool a, const std::string& m) { on_ota_completed(a, m); });
  }
  if (auto* config = ctx_.services.config) {
    connections_ += config->locale_changed.connect([this](const std::string&) { refresh_texts(); });
  }
}

void BootScene::refresh_texts() {
  title_->set_text(tr("APP_TITLE"));
  subtitle_->set_text(tr("APP_SUBTITLE"));
  const std::string locale = ctx_.services.config ? ctx_.services.config->locale : "tr";
  // The button names the language a press leads to, not the current one: locale "tr" shows "EN".
  locale_button_->set_text(locale == "tr" ? "EN" : "TR");
  update_version_label();
  guest_button_->set_text(tr("BOOT_GUEST_START"));
  login_open_button_->set_text(tr("BOOT_LOGIN_OPEN"));
  login_tab_->set_text(tr("BOOT_LOGIN_TAB"));
  register_tab_->set_text(tr("BOOT_REGISTER_TAB"));
  username_->set_placeholder(tr("BOOT_USERNAME"));
  password_->set_placeholder(tr("BOOT_PASSWORD"));
  display_name_->set_placeholder(tr("BOOT_DISPLAY_NAME"));
  cancel_->set_text(tr("BTN_CANCEL"));
  // Passing the current mode back changes no state, but translates the dialog's title and submit
  // button.
  set_register_mode(register_mode_);
  // What the screen says in its own words follows the language too.
  if (!status_key_.empty()) set_status_key(status_key_, status_suffix_);
  if (dialog_error_) error_->set_text(dialog_error_text(*dialog_error_));
}

void BootScene::update_version_label() {
  const std::string pck = ctx_.services.config ? ctx_.services.config->pck_version : "1.0.0";
  version_->set_text(tr("BOOT_VERSION") + " " + std::string(APP_VERSION) + "  |  PCK " + pck);
}

void BootScene::set_register_mode(bool on) {
  register_mode_ = on;
  modal_title_->set_text(tr(on ? "BOOT_REGISTER_TAB" : "BOOT_LOGIN_TAB"));
  display_name_->set_visible(on);
  submit_->set_text(tr(on ? "BOOT_SUBMIT_REGISTER" : "BOOT_SUBMIT_LOGIN"));
  // The tab of the current mode is disabled and the other enabled, so exactly one of them can be
  // pressed.
  login_tab_->set_disabled(!on);
  register_tab_->set_disabled(on);
}

// The status line remembers what it says (a translation key and what follows it, or a
// fixed text), so that a change of language can say it again.
void BootScene::set_status(const std::string& text) {
  status_key_.clear();
  status_suffix_ = text;
  status_->set_text(text);
}

void BootScene::set_status_key(std::string key, std::string suffix) {
  // The text is set before the moves below, which leave key and suffix unspecified. Both are taken
  // by value, so refresh_texts() can pass the members themselves.
  status_->set_text(tr(key) + suffix);
  status_key_ = std::move(key);
  status_suffix_ = std::move(suffix);
}

// An updater's status: said again from its key where it has one.
void BootScene::set_ota_status(const std::string& text) {
  const auto* ota = ctx_.services.ota;
  if (ota && !ota->status_key().empty()) {
    set_status_key(ota->status_key());
  } else {
    set_status(text);
  }
}

void BootScene::show_actions(bool on) {
  actions_->set_visible(on);
  floor_glow_->set_visible(on);
}

// Writes the status line on release as well as on start, so a caller with its own final text must
// set it afterwards.
void BootScene::set_busy(bool busy, std::string status_key) {
  guest_button_->set_disabled(busy);
  login_open_button_->set_disabled(busy);
  submit_->set_disabled(busy);
  set_status_key(std::move(status_key));
}

void BootScene::on_ota_progress(double percent, const std::string& text) {
  progress_->set_value(percent);
  set_ota_status(text);
}

void BootScene::on_forced_update(const std::string& /*store_url*/, const std::string& newest) {
  // Final: the store address is not opened and there is no way in.
  forced_update_ = true;
  // The version goes in the suffix, outside the translated part: newest "2.0" gives " (v2.0)"
  // after the sentence in either language.
  set_status_key("BOOT_OTA_FORCE_APK", " (v" + newest + ")");
  show_actions(false);
}

void BootScene::on_ota_completed(bool /*applied*/, const std::string& message) {
  check_ended_ = true;
  progress_->set_value(100);
  update_version_label();
  // A forced update keeps its message and its hidden buttons even though the check has ended.
  if (forced_update_) return;
  set_ota_status(message);
  if (auto* api = ctx_.services.api) {
    // With a session ready the buttons stay hidden; resume_session() shows them again if the
    // server refuses.
    if (api->has_session() && !api->session_pending()) {
      resume_session();
      return;
    }
    // The keyring may still bring a stored session; the way in shows meanwhile.
    if (api->session_pending()) {
      connections_ += api->session_loaded.connect([this](bool found) {
        // The session may arrive late, so it is used only if the player has not begun another way
        // in: a disabled guest button means a request is running, a visible dialog means they may
        // be typing.
        if (found && !transition_started_ && !guest_button_->disabled() && !modal_->visible()) resume_session();
      });
    }
  }
  show_actions(true);
}

void BootScene::on_locale_pressed() {
  play("click");
  if (ctx_.services.config) ctx_.services.config->toggle_locale();
}

void BootScene::on_login_open_pressed() {
  play("click");
  set_error({});
  modal_->set_visible(true);
}

void BootScene::view_input(const eng::InputEvent& event) {
  // modal_ is null until open() has built the layout, so input before that is ignored.
  if (eng::is_back_press(event) && modal_ && modal_->visible()) on_cancel_pressed();
}

void BootScene::on_cancel_pressed() {
  play("click");
  modal_->set_visible(false);
}

void BootScene::enter_main_scene() {
  if (transition_started_) return;
  // Set before the change of screen so that a second call meanwhile returns at once, and cleared
  // on failure so that the player can try again.
  transition_started_ = true;
  if (ctx_.change_screen && ctx_.change_screen(MAIN_SCENE_PATH)) return;
  transition_started_ = false;
  set_busy(false, {});
  set_status("Failed to load " + std::string(MAIN_SCENE_PATH));
}

}  // namespace game
