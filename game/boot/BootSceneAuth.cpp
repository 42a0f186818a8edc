// The two ways in: a guest start, which always ends in the main scene, and the sign-in
// dialog, which keeps the player in the dialog when the server refuses.

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/boot/BootScene.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"

#include <cctype>

namespace game {

namespace {
std::string trimmed(std::string_view s) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Characters, not bytes: "Şü" is two.
std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

// A player who signed in before is in the game without asking, when the server still
// knows the session; a session it no longer knows is forgotten and the way in shows.
void BootScene::resume_session() {
  auto* api = ctx_.services.api;
  show_actions(false);
  set_busy(true, "BOOT_CONNECTING");
  api->resume_session([this, api](bool ok, const eng::Json&, const std::string&) {
    if (ok) {
      enter_main_scene();
      return;
    }
    set_busy(false, api->has_session() ? "BOOT_OTA_OFFLINE" : "BOOT_SESSION_ENDED");
    show_actions(true);
  });
}

// Offline: the player's own last state when one is kept, else the demonstration.
void BootScene::load_offline_state() {
  auto* api = ctx_.services.api;
  if (api && api->restore_cached_state()) return;
  if (auto* state = ctx_.services.state) state->load_offline_demo_state();
}

void BootScene::on_guest_pressed() {
  if (transition_started_ || !check_ended_ || forced_update_ || guest_button_->disabled()) return;
  play("click");
  set_busy(true, "BOOT_CONNECTING");
  auto* api = ctx_.services.api;
  auto done = [this](bool ok, const eng::Json&, const std::string&) {
    if (!ok) {
      load_offline_state();
      if (auto* state = ctx_.services.state) state->request_toast(tr("BOOT_OTA_OFFLINE"), "warning");
    }
    enter_main_scene();
  };
  if (api) {
    api->guest_login("", done);
  } else {
    done(false, eng::Json(), "offline");
  }
}

void BootScene::on_submit_pressed() {
  if (transition_started_ || submit_->disabled()) return;
  const std::string username = trimmed(username_->text());
  const std::string password = password_->text();
  const std::string display_name = trimmed(display_name_->text());
  if (char_count(username) < 3 || char_count(password) < 6) {
    set_error(DialogError{.validation = true});
    play("error");
    return;
  }
  set_error({});
  set_busy(true, "BOOT_CONNECTING");
  auto done = [this](bool ok, const eng::Json&, const std::string& error) { on_sign_in_answer(ok, error); };
  auto* api = ctx_.services.api;
  if (!api) {
    done(false, eng::Json(), std::string(SERVER_UNREACHABLE_TEXT));
  } else if (register_mode_) {
    api->register_account(username, password, display_name, done);
  } else {
    api->login(username, password, done);
  }
}

void BootScene::on_sign_in_answer(bool ok, const std::string& error) {
  if (ok) {
    modal_->set_visible(false);
    enter_main_scene();
    return;
  }
  set_busy(false, "BOOT_OTA_OFFLINE");
  if (error == SERVER_UNREACHABLE_TEXT) {
    load_offline_state();
    modal_->set_visible(false);
    enter_main_scene();
    return;
  }
  set_error(DialogError{.text = error});
  play("error");
}

void BootScene::set_error(std::optional<DialogError> error) {
  dialog_error_ = std::move(error);
  error_->set_text(dialog_error_ ? dialog_error_text(*dialog_error_) : std::string());
}

// The server's own message as it came; the client's short technical texts become a
// sentence in the player's language, keeping the status for a support request.
std::string BootScene::dialog_error_text(const DialogError& e) const {
  if (e.validation) {
    const bool turkish = !ctx_.services.config || ctx_.services.config->locale == "tr";
    return turkish ? "Kullanıcı adı >=3, şifre >=6 karakter olmalı." : "Username >=3 chars, password >=6 chars.";
  }
  const std::string& error = e.text;
  const bool status_only = error.starts_with("HTTP ") && error.size() > 5 &&
                           error.find_first_not_of("0123456789", 5) == std::string::npos;
  if (status_only) return tr("BOOT_AUTH_REFUSED") + " (" + error + ")";
  if (error.empty()) return tr("BOOT_AUTH_REFUSED");
  return ctx_.services.api ? ctx_.services.api->failure_text(error) : error;
}

}  // namespace game
