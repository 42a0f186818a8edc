#pragma once
// The communications panel: the "global" and "alliance" chat channels as message bubbles
// with an input line, and the mail tab with reports and grants, their rewards and a claim
// button. Messages and mail come from the store (the server's history is fetched when a
// tab opens, and pushed messages arrive through the store); an empty channel or mail list
// shows the panel's own demonstration rows instead.
//
// Whatever the server sends is shown as plain text, at most MAX_MESSAGE characters of it.
// The input takes at most MAX_MESSAGE characters, sends nothing blank, and keeps what was
// typed (and the focus) when a pushed message redraws the panel.

#include "engine/ui/Control.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/ui/UiBasePanel.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ChatMailPanel : public UiBasePanel {
 public:
  // The server's limit for one message, in characters (code points).
  static constexpr std::size_t MAX_MESSAGE = 500;
  // From this length on the input shows how many characters are used.
  static constexpr std::size_t COUNTER_FROM = 400;

  struct Message {
    std::string sender, tag, text, time;
    bool own = false;
  };
  struct Mail {
    std::string id, title, body, rewards, time;
    bool claimed = false;
    bool from_store = false;
    bool has_rewards() const { return !rewards.empty() && rewards != "—"; }
  };

  explicit ChatMailPanel(const Services* services);
  std::string_view kind() const override { return "ChatMailPanel"; }

  // The messages a channel shows: the store's, else the panel's own rows.
  std::vector<Message> messages(std::string_view channel) const;
  std::vector<Mail> mail() const;
  // "Şimdi" within a minute, then minutes, hours or days ago; `fallback` without a stamp.
  std::string age_text(const eng::Json* stamp, const std::string& fallback) const;
  const std::string& draft(const std::string& channel) const;

 protected:
  void _on_panel_ready() override;
  void _on_tab_changed(const std::string& tab_id) override;
  void _on_context_set(const eng::Json& context) override;
  void refresh_panel() override;

 private:
  // ---- chat (ChatMailPanel.cpp) -------------------------------------------------------
  void draw_chat(const std::string& channel);
  void draw_bubble(const Message& m, std::size_t index);
  void draw_input(const std::string& channel, bool focus);
  void send(const std::string& channel);
  // The history of the shown channel, or the mail, from the server.
  void fetch_shown();
  bool in_alliance() const;

  // ---- mail (ChatMailPanelMail.cpp) -----------------------------------------------------
  void draw_mail();
  void draw_letter(const Mail& m);
  void claim(const Mail& m);
  void claim_all();

  std::vector<Message> _global_rows;
  std::vector<Message> _alliance_rows;
  std::vector<Mail> _mail_rows;
  std::map<std::string, std::string, std::less<>> _drafts;
  // Store mail whose claim was sent and not yet answered: claimed once only.
  std::set<std::string, std::less<>> _claiming;
  eng::ui::Control::Ref _input;
};

}  // namespace game
