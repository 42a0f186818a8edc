#pragma once
// The first screen: title over the splash, the resource pack check behind a progress bar,
// then a guest start and a sign-in dialog (login and registration tabs). Whatever the
// server does, the player ends in the main scene: signed in, or offline on the
// demonstration state when the server cannot be reached. A forced app update is final.

#include "engine/core/Display.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "game/core/Screen.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {
class Button;
class Control;
class ImageRect;
class Label;
class ProgressBar;
class TextInput;
class VBox;
}  // namespace eng::ui

namespace game {

class BootScene : public Screen {
 public:
  BootScene() = default;
  ~BootScene() override;

  void open(const ScreenContext& context) override;
  // Escape and the back key close the sign-in dialog.
  void view_input(const eng::InputEvent& event) override;

  // The screen's own steps, public so tests and the input script can drive them.
  void refresh_texts();
  void set_register_mode(bool on);
  void on_guest_pressed();
  void on_login_open_pressed();
  void on_cancel_pressed();
  void on_submit_pressed();
  void on_locale_pressed();

  bool register_mode() const { return register_mode_; }
  bool check_ended() const { return check_ended_; }
  bool transition_started() const { return transition_started_; }
  bool forced_update() const { return forced_update_; }

 private:
  void build_layout();
  static float column_side(const eng::DisplayInfo& display);
  void build_auth_modal(eng::ui::Control& parent);
  void load_splash();
  void connect_signals();
  std::string tr(std::string_view key) const;
  void set_busy(bool busy, std::string status_key);
  void set_status(const std::string& text);
  void set_status_key(std::string key, std::string suffix = {});
  void set_ota_status(const std::string& text);
  // What the dialog's error line explains, kept to say it again in another language:
  // the fields' validation, or an error text of a sign-in; none clears the line.
  struct DialogError {
    bool validation = false;
    std::string text{};
  };
  void set_error(std::optional<DialogError> error);
  std::string dialog_error_text(const DialogError& error) const;
  void show_actions(bool on);
  void update_version_label();
  void on_ota_progress(double percent, const std::string& text);
  void on_forced_update(const std::string& store_url, const std::string& newest);
  void on_ota_completed(bool applied, const std::string& message);
  void on_sign_in_answer(bool ok, const std::string& error);
  void resume_session();
  void load_offline_state();
  void enter_main_scene();
  void play(std::string_view cue) const;

  ScreenContext ctx_;
  std::string status_key_;     // empty: status_suffix_ is a fixed text
  std::string status_suffix_;
  std::optional<DialogError> dialog_error_;
  bool register_mode_ = false;
  bool transition_started_ = false;
  bool check_ended_ = false;
  bool forced_update_ = false;

  eng::ui::ImageRect* splash_ = nullptr;
  eng::ui::Label* title_ = nullptr;
  eng::ui::Label* subtitle_ = nullptr;
  eng::ui::Label* version_ = nullptr;
  eng::ui::Button* locale_button_ = nullptr;
  eng::ui::Label* status_ = nullptr;
  eng::ui::ProgressBar* progress_ = nullptr;
  eng::ui::VBox* actions_ = nullptr;
  eng::ui::Control* floor_glow_ = nullptr;
  eng::ui::Button* guest_button_ = nullptr;
  eng::ui::Button* login_open_button_ = nullptr;
  eng::ui::Control* modal_ = nullptr;
  eng::ui::Label* modal_title_ = nullptr;
  eng::ui::Button* login_tab_ = nullptr;
  eng::ui::Button* register_tab_ = nullptr;
  eng::ui::TextInput* username_ = nullptr;
  eng::ui::TextInput* password_ = nullptr;
  eng::ui::TextInput* display_name_ = nullptr;
  eng::ui::Label* error_ = nullptr;
  eng::ui::Button* submit_ = nullptr;
  eng::ui::Button* cancel_ = nullptr;

  eng::Connections connections_;
};

}  // namespace game
