/*
 * Holds the alliance panel's own rows, its set-up and the actions behind its buttons.
 * refresh_panel clears the body and draws the active tab afresh, so anything that must outlast a
 * redraw, such as the help counter or the typed name and tag, lives in fields. Actions go to the
 * API client when there is one; founding, joining and helping fall back to a plain toast without
 * it. After a membership change the player state and the map are fetched again.
 */
#include "game/ui/panels/AlliancePanel.hpp"

namespace game {

namespace {

// Tags are codes: Latin capitals whatever the display language.
std::string code_upper(std::string text) {
  // Only the bytes a to z change, so "ege" becomes "EGE" while digits and the bytes of multi-byte
  // letters stay as they are.
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// The first tag equals the fallback of own_tag, so a player without an alliance tag sees one of
// these three hubs as their own.
const std::array<AlliancePanel::HubRow, 3> AlliancePanel::DEMO_HUBS{{
    {"Merkez Şehir Hastanesi", "TR112", "+%15 İyileştirme Hızı"},
    {"Bakanlık Ödenek Merkezi", "MDF", "+%20 Bütçe Geliri"},
    {"Havalimanı Med-Kargo Üssü", "EGE", "+%15 Konvoy Hızı"},
}};

const std::array<AlliancePanel::MemberRow, 5> AlliancePanel::DEMO_MEMBERS{{
    {"Başhekim Dr. Aylin Korkmaz", "Lider", "Leader", 148000, true},
    {"Dr. Kerem Aksoy", "Subay", "Officer", 92500, true},
    {"Kpt. Deniz Yalçın", "Subay", "Officer", 74200, false},
    {"Paramedik Selim Er", "Üye", "Member", 58400, true},
    {"Dr. Nazlı Tekin", "Üye", "Member", 46900, false},
}};

// The times here are fixed texts and do not count down.
const std::array<AlliancePanel::RallyRow, 2> AlliancePanel::DEMO_RALLIES{{
    {"ral_1", "Deprem Afet Bölgesi (Boss Lv.4)", "Başhekim Dr. Aylin Korkmaz", "01:45", "4 / 8", "₺ 40K • ★ 80"},
    {"ral_2", "Kimyasal Sızıntı Üssü (Boss Lv.3)", "Dr. Kerem Aksoy", "03:10", "2 / 6", "✚ 15K • ◈ 900"},
}};

const std::array<AlliancePanel::AllianceRow, 3> AlliancePanel::DEMO_ALLIANCES{{
    {"a_ege", "EGE", "Ege Acil Sağlık Ağı", 510000, "18/30"},
    {"a_mdf", "MDF", "Marmara Doktorlar Filosu", 640000, "22/30"},
    {"a_izm", "IZM", "İzmir Kurtarma Birliği", 385000, "14/30"},
}};

AlliancePanel::AlliancePanel(const Services* services) : UiBasePanel(services) {}

void AlliancePanel::_on_panel_ready() {
  configure_header(tr("PANEL_ALLIANCE_TITLE", "Sağlık Ağı (İttifak)", "Health Network (Alliance)"),
                   tr("ALLIANCE_SUB", "Birlikte baskın kur, yardım et, Kırmızı Bölge'yi tut",
                      "Rally, assist & hold the Red Zone"),
                   UiStyle::ACCENT_GREEN);
  set_tabs({{"home", tr("ALLIANCE_TAB_HOME", "Özet", "Overview")},
            {"members", tr("ALLIANCE_TAB_MEMBERS", "Üyeler", "Members")},
            {"rallies", tr("ALLIANCE_TAB_RALLIES", "Baskınlar", "Rallies")},
            {"find", tr("ALLIANCE_TAB_FIND", "Bul / Kur", "Find / Create")}},
           "home");
  // Either signal redraws the panel: the alliance feeds most of the tabs, the map feeds the hubs.
  redraw_on(&GameState::alliance_updated, &GameState::world_map_updated);
}

// Opening a list asks the server for the current one; its answer redraws the panel.
void AlliancePanel::_on_tab_changed(const std::string& tab_id) {
  // Without a client nothing is requested, and the tab shows what the store or the panel's own
  // rows give.
  ApiClient* api = get_api_client();
  if (!api) return;
  // The callback is empty because the tabs read the store, not the answer passed here.
  if (tab_id == "members") api->fetch_alliance_members(while_open([](bool, const eng::Json&, const std::string&) {}));
  if (tab_id == "find") api->fetch_alliances(while_open([](bool, const eng::Json&, const std::string&) {}));
}

void AlliancePanel::refresh_panel() {
  // A signal may ask for a redraw before the body exists.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  if (_active_tab_id == "members") {
    draw_members();
  } else if (_active_tab_id == "rallies") {
    draw_rallies();
  } else if (_active_tab_id == "find") {
    draw_find();
  } else {
    // An unknown tab id ends up here too.
    draw_home();
  }
}

std::string AlliancePanel::own_tag() const {
  return UiStyle::pick_string(state_dict("alliance"), {"tag"}, "TR112");
}

// ---- actions --------------------------------------------------------------------------------

void AlliancePanel::help_all() {
  play_sfx("collect");
  // Zeroed before the redraw below, so the button then reads "(0)".
  help_counter_ = 0;
  if (ApiClient* api = get_api_client()) {
    // The client thanks, or tells why not, itself.
    api->send_alliance_help("all", {});
  } else {
    emit_toast(tr("TOAST_HELP_SENT", "İttifak yardımı gönderildi! (-30sn)", "Alliance help sent! (-30s)"), "success");
  }
  refresh_panel();
}

void AlliancePanel::donate() {
  // When the player cannot pay, it stops before the sound and the request.
  if (!afford(eng::JsonObject{{DONATE_RESOURCE, DONATE_AMOUNT}})) return;
  play_sfx("collect");
  act([](ApiClient& api, ApiCallback answer) { api.donate_alliance(DONATE_RESOURCE, DONATE_AMOUNT, std::move(answer)); },
      tr("TOAST_DONATE", "+150 AR-GE kazandınız!", "Donated! +150 Research"));
}

void AlliancePanel::join_rally(const std::string& id) {
  play_sfx("siren_short");
  // id is captured by reference, so act has to call this lambda before join_rally returns.
  act([&id](ApiClient& api, ApiCallback answer) { api.join_rally(id, eng::JsonObject{}, std::move(answer)); },
      tr("TOAST_RALLY_JOINED", "Baskına katıldınız!", "Joined rally!"));
}

// Tells `done` unless the server refused, then lets the player and the map follow the new
// membership. Held by the services only: both matter after the panel closed too.
ApiCallback AlliancePanel::membership_answer(const std::string& done) {
  // The callback copies this pointer instead of capturing the panel, which may be gone when the
  // answer comes.
  const Services* s = services();
  ApiCallback shown = on_refusal();
  return [s, shown, done](bool ok, const eng::Json& answer, const std::string& error) {
    shown(ok, answer, error);
    // A call that failed without counting as a refusal passes this test: it still shows the toast,
    // but the ok test below keeps it from fetching.
    if (ApiClient::refused(ok, answer)) return;
    UiStyle::toast(s, done, "success");
    // Looked up when the answer arrives, not when the request was sent.
    ApiClient* api = UiStyle::safe_service<ApiClient>(s);
    if (!ok || !api) return;
    api->fetch_state();
    api->fetch_world_map();
  };
}

void AlliancePanel::create() {
  // Trimming comes before the empty test, so a name of spaces is turned away. A typed tag " ege "
  // is sent as "EGE".
  const std::string name = UiStyle::trim(typed_name_);
  const std::string tag = code_upper(UiStyle::trim(typed_tag_));
  if (name.empty() || tag.empty()) {
    emit_toast(tr("ALLIANCE_NAME_TAG_NEEDED", "İsim ve etiket girin!", "Enter a name and a tag!"), "warning");
    return;
  }
  // The price is checked only after the input, so a missing name is reported first.
  if (!afford(eng::JsonObject{{"zodazev", CREATE_PRICE}})) return;
  const std::string done = "[" + tag + "] " + name + " " + tr("ALLIANCE_CREATED", "oluşturuldu!", "founded!");
  if (ApiClient* api = get_api_client()) {
    api->create_alliance(name, tag, "112 Command Network", membership_answer(done));
  } else {
    emit_toast(done, "success");
  }
}

// The id selects the alliance; the tag only goes into the message.
void AlliancePanel::join(const std::string& id, const std::string& tag) {
  const std::string done = "[" + tag + "] " + tr("ALLIANCE_JOINED", "ağına katıldınız!", "network joined!");
  if (ApiClient* api = get_api_client()) {
    api->join_alliance(id, membership_answer(done));
  } else {
    emit_toast(done, "success");
  }
}

}  // namespace game
