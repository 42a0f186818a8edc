/*
 * Shows a global chat, an alliance chat and mail as three tabs. Building the panel, changing the
 * tab or choosing one through the context asks the API client for the shown list, and the store's
 * signals for messages and mail cause the redraw. Messages come from the store, or from the
 * panel's own rows while the store has none. Typed text is kept as one draft per channel, because
 * a redraw destroys the input and builds a new one. Sending adds an own row at once and takes it
 * back if the message is refused.
 */
#include "game/ui/panels/ChatMailPanel.hpp"

#include "engine/core/Clock.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <iterator>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

constexpr eng::Color kOwnBubble{0.08f, 0.24f, 0.3f, 0.96f};
// Empty width beside a bubble, on the left of the player's own messages and on the right of the
// others, so that the side shows who is speaking.
constexpr float kOwnGap = 90;
constexpr float kOtherGap = 70;

// Counts characters and not bytes by stepping from one UTF-8 sequence to the next: "Şen" takes 4
// bytes but counts as 3. With size() the counter would run ahead on Turkish text.
std::size_t code_points(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at = eng::utf8::next(text, at)) ++n;
  return n;
}

}  // namespace

// Fills the rows that messages() returns for a channel while the store holds nothing for it. They
// are members and not constants, because send() appends the player's messages to them and removes
// refused ones.
ChatMailPanel::ChatMailPanel(const Services* services) : UiBasePanel(services) {
  _global_rows = {
      {"Dr. Aylin Kara", "TR112", "Merkez Şehir Hastanesi'ne ralli 5 dakika içinde başlıyor, hazır olan katılsın!",
       "22:41", false},
      {"Dr. Kerem Yıldız", "EGE", "Hava ambulansı konvoyu kırmızı bölgeye kaydırıldı.", "22:43", false},
      {"Dr. Commander", "TR112", "T4 KBRN birliği hazır, ben de katılıyorum!", "22:44", true},
  };
  _alliance_rows = {
      {"Dr. Elif Şen", "TR112", "Herkes yardım balonuna bassın, inşaatlar bitsin lütfen!", "22:39", false},
      {"Kpt. Mert Aksoy", "TR112", "Deprem bossu için 4 kişi toplandık, 2 yer kaldı.", "22:42", false},
  };
  _mail_rows = {
      {"mail_1", "Operasyon Raporu: İkmal Deposu", "Konvoy bütçe ve ilaç topladı, güvenle üsse döndü.",
       "₺ 12K • ✚ 2.4K", "10 dk önce", false, false},
      {"mail_2", "Bakanlık Tebrik Ödeneği", "Hızlı Kod Mavi müdahalesi için özel ödenek tanımlandı.", "★ 50 • ◈ 400",
       "1 saat önce", false, false},
      {"mail_3", "Keşif Raporu: Merkez Şehir Hastanesi",
       "Garnizon gücü yaklaşık 145K ölçüldü; bölgeyi \"MDF\" koalisyonu yönetiyor.", "", "2 saat önce", true, false},
  };
}

// ---- values -----------------------------------------------------------------------------------

std::string ChatMailPanel::age_text(const eng::Json* stamp, const std::string& fallback) const {
  // A stamp that is missing, not a number, zero or negative gives no age, so the caller's text is
  // used.
  if (!stamp || !stamp->is_number() || js::to_real(*stamp) <= 0) return fallback;
  double at = js::to_real(*stamp);
  // Stamps may come in seconds or milliseconds. In seconds this limit lies in the year 2286, so
  // anything larger is taken as milliseconds: 1700000000000 becomes 1700000000.
  if (at > 10'000'000'000.0) at /= 1000.0;
  const double now = services() && services()->clock ? services()->clock->now() : 0;
  // Without a clock the present time is 0 and no age can be told from it.
  if (now <= 0) return fallback;
  const auto seconds = static_cast<std::int64_t>(now - at);
  // A stamp slightly ahead of the local clock gives a negative age, which also lands here and
  // reads as now.
  if (seconds < 60) return tr("CHAT_TIME_NOW", "Şimdi", "Now");
  // Puts the number where the translated text has "%d", which lets a translation choose the word
  // order. A text without the mark is returned unchanged.
  const auto fill = [](std::string text, std::int64_t n) {
    const auto at_mark = text.find("%d");
    return at_mark == std::string::npos ? text : text.replace(at_mark, 2, std::to_string(n));
  };
  // Integer division rounds down: 3599 seconds read as 59 minutes, 7300 as 2 hours and 90000 as 1
  // day.
  if (seconds < 3600) return fill(tr("CHAT_TIME_MIN", "%d dk önce", "%d min ago"), seconds / 60);
  if (seconds < 86400) return fill(tr("CHAT_TIME_HOUR", "%d sa önce", "%d h ago"), seconds / 3600);
  return fill(tr("CHAT_TIME_DAY", "%d gün önce", "%d d ago"), seconds / 86400);
}

std::vector<ChatMailPanel::Message> ChatMailPanel::messages(std::string_view channel) const {
  const eng::JsonArray* stored = js::find_array(state_dict("chat_messages"), channel);
  // Only a missing or empty list falls back to the panel's rows. A stored list in which no record
  // is an object gives an empty conversation instead.
  if (!stored || stored->empty()) return channel == "alliance" ? _alliance_rows : _global_rows;
  const std::string me = UiStyle::pick_string(state_dict("player"), {"id"});
  std::vector<Message> out;
  for (const auto& record : *stored) {
    if (!record.is_object()) continue;
    Message m;
    m.sender = UiStyle::pick_string(record, {"sender", "senderName"}, "Chief");
    m.tag = UiStyle::pick_string(record, {"tag", "allianceTag"}, "TR112");
    // The server's text is only ever shown, and never more of it than a message may hold.
    m.text = UiStyle::first_chars(UiStyle::pick_string(record, {"text"}), MAX_MESSAGE);
    m.time = UiStyle::pick_string(record, {"time"});
    // A time text sent with the record goes before the stamp; only without one is the age worked
    // out from the creation time.
    if (m.time.empty()) m.time = age_text(UiStyle::pick(record, {"createdAt", "created_at"}), tr("CHAT_TIME_NOW", "Şimdi", "Now"));
    const std::string sender_id = UiStyle::pick_string(record, {"senderId", "sender_id"});
    // The check for an empty player id matters: without it, a message lacking a sender id would
    // match an unknown player, empty against empty, and be drawn as the player's own.
    m.own = UiStyle::pick_flag(record, {"self"}) || (!me.empty() && sender_id == me);
    out.push_back(std::move(m));
  }
  return out;
}

const std::string& ChatMailPanel::draft(const std::string& channel) const {
  // The result is a reference, so the empty case needs a string that outlives the call. Using
  // find() instead of [] also keeps a mere look from adding an entry to _drafts.
  static const std::string none;
  const auto it = _drafts.find(channel);
  return it == _drafts.end() ? none : it->second;
}

bool ChatMailPanel::in_alliance() const {
  const GameState* state = get_game_state();
  // With no game state the player counts as a member, which leaves the alliance channel usable.
  // Otherwise an id in either the alliance or the player record is enough.
  if (!state) return true;
  return !UiStyle::pick_string(state_dict("alliance"), {"id"}).empty() ||
         !UiStyle::pick_string(state_dict("player"), {"alliance_id", "allianceId"}).empty();
}

// ---- hooks ------------------------------------------------------------------------------------

void ChatMailPanel::_on_panel_ready() {
  configure_header(tr("PANEL_CHAT_MAIL_TITLE", "İletişim & Posta", "Comms & Mail"),
                   tr("COMMS_SUB", "Canlı sohbet, ittifak telsizi ve operasyon raporları", "Live chat & operation reports"),
                   UiStyle::ACCENT_CYAN);
  set_tabs({{"global", "🌐 " + tr("TAB_CHAT_GLOBAL", "Genel", "Global")},
            {"alliance", "🤝 " + tr("TAB_CHAT_ALLIANCE", "İttifak", "Alliance")},
            {"mail", "✉ " + tr("TAB_MAIL", "Posta", "Mail")}},
           "global");
  // The panel starts listening before it fetches, so an answer that arrives at once still causes a
  // redraw.
  redraw_on(&GameState::chat_message_received, &GameState::mail_updated);
  fetch_shown();
}

void ChatMailPanel::_on_tab_changed(const std::string&) { fetch_shown(); }

void ChatMailPanel::_on_context_set(const eng::Json& context) {
  if (select_context_tab(context)) fetch_shown();
}

void ChatMailPanel::fetch_shown() {
  ApiClient* api = get_api_client();
  if (!api) return;
  // The alliance chat is requested only for a member. A tab id that is neither mail nor alliance
  // fetches the global channel, matching how refresh_panel() picks what to draw.
  if (_active_tab_id == "mail") {
    api->fetch_mail();
  } else if (_active_tab_id != "alliance" || in_alliance()) {
    api->fetch_chat(_active_tab_id == "alliance" ? "alliance" : "global");
  }
}

void ChatMailPanel::refresh_panel() {
  if (!_is_built) return;
  // A redraw from a pushed message keeps the player's typing and focus.
  const auto* old_input = dynamic_cast<const ui::TextInput*>(_input.get());
  // The focus has to be read before the body and footer are cleared, since that removes the input.
  // On the first draw there is no input and the answer is false.
  const bool focused = old_input && old_input->has_focus();
  clear_body();
  clear_footer();
  // Drops the reference to the removed input. It stays empty on the mail tab and for a player
  // without an alliance, where no new input is drawn.
  _input = {};
  if (_active_tab_id == "mail") {
    draw_mail();
  } else {
    const std::string channel = _active_tab_id == "alliance" ? "alliance" : "global";
    draw_chat(channel);
    if (channel == "global" || in_alliance()) draw_input(channel, focused);
    // The newest message sits just above the input line, once the footer took its height.
    if (root()) {
      // The scroll limit depends on the heights of controls added a moment ago, so the layout is
      // brought up to date first; otherwise the panel would scroll to the end of the previous
      // content.
      root()->update_layout();
      _body_scroll->set_scroll(_body_scroll->max_scroll());
    }
  }
}

// ---- chat -------------------------------------------------------------------------------------

void ChatMailPanel::draw_chat(const std::string& channel) {
  if (channel == "alliance" && !in_alliance()) {
    _body_vbox->add(UiStyle::make_empty_note(
                        tr("CHAT_NO_ALLIANCE", "İttifak kanalı için önce bir sağlık ağına katılın.",
                           "Join a health network to use the alliance channel.")))
        ->set_name("no_alliance");
    return;
  }
  const std::vector<Message> list = messages(channel);
  // Who reads the channel, above the conversation: an open room reads differently from a
  // private radio.
  _body_vbox
      ->add<ui::Label>({.name = "channel_note",
                        .text = channel == "alliance"
                                    ? "🤝 " + tr("CHAT_ABOUT_ALLIANCE", "İttifak telsizi: yalnızca sağlık ağının üyeleri görür.",
                                                 "Alliance radio: only your health network's members see it.")
                                    : "🌐 " + tr("CHAT_ABOUT_GLOBAL", "Genel kanal: sunucudaki bütün başhekimler görür.",
                                                 "Global channel: every chief on the server sees it."),
                        .font_size = 18,
                        .color = UiStyle::TEXT_MUTED,
                        .align = ui::HAlign::Center,
                        .wrap = true});
  // A short conversation sits at the bottom, by the input line, as chats do.
  _body_vbox->add<ui::Control>({.name = "chat_spacer", .v_size = ui::SizeFlags::expand_fill()});
  // The index goes into the row's name, so rows are numbered afresh from message_0 on each draw.
  for (std::size_t i = 0; i < list.size(); ++i) draw_bubble(list[i], i);
}

void ChatMailPanel::draw_bubble(const Message& m, std::size_t index) {
  auto* row = _body_vbox->add<ui::HBox>({.name = "message_" + std::to_string(index), .separation = 0});
  // The order in the row does the aligning: the gap comes before an own bubble and after
  // another's, and the expanding bubble takes the remaining width.
  if (m.own) row->add<ui::Control>({.name = "gap", .min_size = {kOwnGap, 0}});
  auto* bubble = row->add(m.own ? UiStyle::make_card(kOwnBubble, UiStyle::ACCENT_CYAN, 16, 16, 12)
                                : UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 16, 16, 12));
  bubble->set_name("bubble");
  bubble->set_h_size(ui::SizeFlags::expand_fill());
  if (!m.own) row->add<ui::Control>({.name = "gap", .min_size = {kOtherGap, 0}});

  auto* column = bubble->add<ui::VBox>({.name = "column", .separation = 6});
  auto* head = column->add<ui::HBox>({.name = "head", .separation = 8});
  auto* tag = head->add(UiStyle::make_badge("[" + m.tag + "]", UiStyle::BG_NAVY, UiStyle::BORDER_TEAL,
                                            UiStyle::ACCENT_TEAL, 16));
  tag->set_name("tag");
  tag->set_v_size(ui::SizeFlags::center());
  head->add<ui::Label>({.name = "sender",
                        .text = m.sender,
                        .font_size = 20,
                        .color = m.own ? UiStyle::ACCENT_GOLD : UiStyle::TEXT_PRIMARY,
                        .ellipsis = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  head->add<ui::Label>({.name = "time", .text = m.time, .font_size = 16, .color = UiStyle::TEXT_MUTED});
  column->add<ui::Label>({.name = "message_text", .text = m.text, .font_size = 22, .wrap = true});
}

void ChatMailPanel::draw_input(const std::string& channel, bool focus) {
  auto* row = _footer_vbox->add<ui::HBox>({.name = "input_row", .separation = 10});
  auto* input = row->add(UiStyle::make_text_input(tr("CHAT_PLACEHOLDER", "Mesaj yaz...", "Type a message..."), 22));
  input->set_name("chat_input");
  input->set_max_length(MAX_MESSAGE);
  input->set_h_size(ui::SizeFlags::expand_fill());
  // The draft is restored before text_changed is connected below, so filling the field does not
  // run the handler. This is why count() is called once by hand afterwards.
  input->set_text(draft(channel));
  auto* send_button = row->add<ui::Button>({.name = "chat_send",
                                            .text = tr("BTN_SEND", "Gönder", "Send"),
                                            .wrap = true,
                                            .min_size = {150, 72}});
  UiStyle::style_button(*send_button, UiStyle::darken(UiStyle::ACCENT_CYAN, 0.55f), UiStyle::ACCENT_CYAN,
                        UiStyle::TEXT_PRIMARY, 12, 22);
  auto* counter = _footer_vbox->add<ui::Label>({.name = "chat_counter",
                                                .font_size = 16,
                                                .color = UiStyle::TEXT_MUTED,
                                                .align = ui::HAlign::Right});
  // The label pointer is copied into this lambda, which the input's handler then keeps. Input and
  // counter sit in the same footer and are cleared together, so one must not be moved elsewhere
  // without the other.
  const auto count = [counter](const std::string& text) {
    const std::size_t n = code_points(text);
    // The counter stays hidden until the text reaches COUNTER_FROM, and it turns red once the
    // limit is reached.
    counter->set_visible(n >= COUNTER_FROM);
    counter->set_text(std::to_string(n) + " / " + std::to_string(MAX_MESSAGE));
    counter->set_color(n >= MAX_MESSAGE ? UiStyle::ACCENT_RED : UiStyle::TEXT_MUTED);
  };
  count(input->text());
  input->keep(input->text_changed.connect([this, channel, count](const std::string& text) {
    // The text is stored on each change under the channel this input was drawn for, so a redraw or
    // a change of tab does not lose it.
    _drafts[channel] = text;
    count(text);
  }));
  input->keep(input->submitted.connect([this, channel](const std::string&) { send(channel); }));
  send_button->keep(send_button->pressed.connect([this, channel] { send(channel); }));
  // refresh_panel() reads the focus through this reference and send() the text.
  _input = input->ref();
  if (focus) input->grab_focus();
}

void ChatMailPanel::send(const std::string& channel) {
  auto* input = dynamic_cast<ui::TextInput*>(_input.get());
  // The field's present text is used, or the saved draft when there is no input. Trimming comes
  // before the test, so a message of spaces alone is not sent.
  const std::string text = UiStyle::trim(input ? input->text() : draft(channel));
  if (text.empty()) return;
  play_sfx("click");
  // The draft must be emptied before the redraw below, because draw_input() fills the new field
  // from it. The text to send is already a separate copy.
  _drafts[channel].clear();
  // Shown among the panel's own rows, which stand while the store has no messages.
  (channel == "alliance" ? _alliance_rows : _global_rows)
      .push_back({"Dr. Commander", "TR112", text, tr("CHAT_TIME_NOW", "Şimdi", "Now"), true});
  // The message comes back through the store: from the server, or a local copy offline.
  if (ApiClient* api = get_api_client()) {
    // Channel and text are captured by value, as the answer may come after this call has ended and
    // the player has moved to another tab.
    api->send_chat(channel, text, on_answer([this, channel, text](bool ok, const eng::Json& answer) {
      if (!ApiClient::refused(ok, answer)) return;
      // A refused message was never sent: it leaves the own rows and goes back to the
      // input, to be changed and sent again.
      auto& rows = channel == "alliance" ? _alliance_rows : _global_rows;
      // The search runs from the newest row backwards, so when the same text was sent twice it is
      // the later copy that goes.
      const auto sent = std::find_if(rows.rbegin(), rows.rend(), [&](const Message& m) { return m.own && m.text == text; });
      // erase() needs a forward iterator, and base() of a reverse iterator points one element past
      // its own. Stepping on by one first corrects this: for a match at index 1, sent.base() is
      // index 2 and std::next(sent).base() is index 1.
      if (sent != rows.rend()) rows.erase(std::next(sent).base());
      // The refused text returns only to an empty draft, so that it does not overwrite what the
      // player has typed since.
      if (draft(channel).empty()) _drafts[channel] = text;
      refresh_panel();
    }));
  }
  refresh_panel();
}

}  // namespace game
