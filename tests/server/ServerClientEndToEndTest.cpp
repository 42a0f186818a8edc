// The real client services against the real server on loopback: ApiClient for sign-in and
// every action, WsClient for the realtime channel, OtaUpdater for the update pack. The
// server runs on its own thread; the clients are polled here as the frame loop would.

#include "engine/platform/HttpClient.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OtaUpdater.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"
#include "tests/server/support/ServerHarness.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/ZipWriter.hpp"

#include <fstream>

namespace testing_support {
namespace {

using testing_support::pump_until;

struct Result {
  bool ok = false;
  eng::Json answer;
  std::string error;
};

// One installed client: its own per-user folder and the services the app creates.
class ClientRig {
 public:
  ClientRig(const std::filesystem::path& user_dir, const eng::Clock& clock, std::uint16_t port)
      : files_(user_dir), clock_(clock), state_(clock, &registry_) {
    config_.set_api_base_url("http://127.0.0.1:" + std::to_string(port));
    services_.clock = &clock_;
    services_.random = &random_;
    services_.files = &files_;
    services_.config = &config_;
    services_.registry = &registry_;
    services_.state = &state_;
    services_.ws = &ws_;
    services_.api = &api_;
  }

  game::ApiClient& api() { return api_; }
  game::GameState& state() { return state_; }
  game::WsClient& ws() { return ws_; }
  game::GameConfig& config() { return config_; }

  void poll() {
    http_.poll();
    ws_.update(0.016);
  }
  // Runs an operation and waits for its callback.
  template <typename Op>
  Result call(Op op) {
    std::optional<Result> got;
    op([&got](bool ok, const eng::Json& answer, const std::string& error) { got = Result{ok, answer, error}; });
    EXPECT_TRUE(pump_until([this] { poll(); }, [&] { return got.has_value(); }));
    return got.value_or(Result{});
  }
  bool until(const std::function<bool()>& done) { return pump_until([this] { poll(); }, done); }

 private:
  eng::UserFiles files_;
  const eng::Clock& clock_;
  eng::Random random_{11};
  game::GameConfig config_{nullptr, nullptr};
  game::DataRegistry registry_;
  game::GameState state_;
  eng::HttpClient http_;
  game::Services services_;
  game::WsClient ws_{services_};
  game::ApiClient api_{services_, &http_};
};

class ServerClientEndToEnd : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server{dir / "game.db", clock};

  std::unique_ptr<ClientRig> rig(const std::string& name) {
    return std::make_unique<ClientRig>(dir / name, clock, server.port());
  }
};

std::int64_t res(const game::GameState& s, const char* key) { return eng::js::get_int(s.resources, key); }

eng::Json first(const eng::Json& list, std::string_view key, std::string_view value) {
  return find_by(list, key, value);
}

TEST_F(ServerClientEndToEnd, SignInAndPlayThroughTheClientServices) {
  auto a = rig("alice");

  // Guest start: a token, the player, the realtime channel and the state snapshot.
  auto guest = a->call([&](auto cb) { a->api().guest_login("Dr. Alice", cb); });
  ASSERT_TRUE(guest.ok) << guest.error;
  ASSERT_TRUE(a->api().has_session());
  ASSERT_TRUE(a->until([&] { return res(a->state(), "budget") == 20000 && a->ws().is_ws_connected(); }));
  EXPECT_EQ(eng::js::get_text(a->state().player, "display_name"), "Dr. Alice");
  auto player_id = eng::js::get_text(a->state().player, "id");

  // Registration, a refused login (with the server's message) and an accepted one.
  auto reg = a->call([&](auto cb) { a->api().register_account("alice_e2e", "uzun-sifre-1", "Dr. Alice", cb); });
  ASSERT_TRUE(reg.ok) << reg.error;
  auto refused = a->call([&](auto cb) { a->api().login("alice_e2e", "yanlis", cb); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "Invalid username or password");
  auto accepted = a->call([&](auto cb) { a->api().login("alice_e2e", "uzun-sifre-1", cb); });
  ASSERT_TRUE(accepted.ok) << accepted.error;
  auto state = a->call([&](auto cb) { a->api().fetch_state(cb); });
  ASSERT_TRUE(state.ok);
  EXPECT_NE(eng::js::get_text(a->state().player, "id"), player_id);  // the registered account
  EXPECT_FALSE(eng::js::get_flag(a->state().player, "is_guest"));

  // A building upgrade that costs resources.
  auto hq = first(a->state().buildings, "type", "hq");
  auto upgrade = a->call([&](auto cb) { a->api().upgrade_building(eng::js::get_text(hq, "id"), cb); });
  ASSERT_TRUE(upgrade.ok) << upgrade.error;
  EXPECT_EQ(res(a->state(), "budget"), 17000);
  ASSERT_TRUE(a->until([&] {
    return eng::js::get_text(first(a->state().buildings, "type", "hq"), "status") == "upgrading";
  }));

  // A collection after an hour of production.
  clock.advance(3600);
  auto er = first(a->state().buildings, "type", "emergency_room");
  auto collect = a->call([&](auto cb) { a->api().collect_building(eng::js::get_text(er, "id"), cb); });
  ASSERT_TRUE(collect.ok) << collect.error;
  EXPECT_EQ(res(a->state(), "budget"), 17600);

  // A recruitment draw.
  auto draw = a->call([&](auto cb) { a->api().pull_gacha(1, true, cb); });
  ASSERT_TRUE(draw.ok) << draw.error;
  EXPECT_EQ(draw.error, "");
  ASSERT_EQ(at(draw.answer, "results").get_array().size(), 1u);
  EXPECT_EQ(eng::js::get_int(a->state().gacha_info, "totalPulls"), 1);

  // A shop purchase lands in the bag.
  auto before = eng::js::get_int(first(a->state().bag, "itemId", "speedup_5m"), "quantity");
  auto buy = a->call([&](auto cb) { a->api().buy_shop_item("shop_speedup_5m", 1, cb); });
  ASSERT_TRUE(buy.ok) << buy.error;
  EXPECT_EQ(eng::js::get_int(first(a->state().bag, "itemId", "speedup_5m"), "quantity"), before + 1);
  EXPECT_EQ(res(a->state(), "zodazev"), 500 - 30);  // the draw took a ticket

  // The welcome mail's rewards are claimed.
  auto mail = a->call([&](auto cb) { a->api().fetch_mail(cb); });
  ASSERT_TRUE(mail.ok);
  auto welcome = first(a->state().mail, "category", "grant");
  ASSERT_TRUE(welcome.is_object());
  auto claim = a->call([&](auto cb) { a->api().claim_mail(eng::js::get_text(welcome, "id"), cb); });
  ASSERT_TRUE(claim.ok) << claim.error;
  EXPECT_EQ(res(a->state(), "budget"), 17600 + 15000);
  ASSERT_TRUE(a->until([&] { return eng::js::get_flag(first(a->state().mail, "category", "grant"), "claimed"); }));
}

TEST_F(ServerClientEndToEnd, AMarchArrivesAndTheChannelTellsTheClient) {
  auto a = rig("alice");
  ASSERT_TRUE(a->call([&](auto cb) { a->api().guest_login("", cb); }).ok);
  ASSERT_TRUE(a->until([&] { return a->ws().is_ws_connected() && res(a->state(), "budget") > 0; }));
  ASSERT_TRUE(a->call([&](auto cb) { a->api().fetch_world_map(20, 20, 60, cb); }).ok);
  eng::Json target;
  for (const auto& node : a->state().world_nodes.get_array()) {
    if (eng::js::get_text(node, "kind") == "incident" && eng::js::get_int(node, "level") == 1) target = node;
  }
  ASSERT_TRUE(target.is_object());
  auto target_id = eng::js::get_text(target, "id");
  eng::JsonObject payload{{"type", "pve"},
                          {"targetId", target_id},
                          {"heroIds", eng::JsonArray{"hero_chief"}},
                          {"units", eng::JsonObject{{"paramedic", 60}, {"ambulance", 12}}}};
  auto sent = a->call([&](auto cb) { a->api().dispatch_march(payload, cb); });
  ASSERT_TRUE(sent.ok) << sent.error;
  ASSERT_TRUE(a->until([&] { return first(a->state().marches, "target_node_id", target_id).is_object(); }));
  auto march = first(a->state().marches, "target_node_id", target_id);
  EXPECT_EQ(eng::js::get_text(march, "status"), "marching");
  EXPECT_EQ(eng::js::get_text(march, "faction"), "own");
  EXPECT_EQ(eng::js::get_int(a->state().units, "paramedic"), 0);

  // Time passes on the server: the march arrives, the channel says so, the map is fetched again.
  clock.advance(static_cast<double>(eng::js::get_int(march, "arrive_at") - clock.now_ms()) / 1000.0);
  ASSERT_TRUE(a->until([&] {
    return eng::js::get_text(first(a->state().marches, "target_node_id", target_id), "status") == "returning";
  }));
  clock.advance(static_cast<double>(eng::js::get_int(march, "return_at") - clock.now_ms()) / 1000.0);
  // Home again: the report arrives as mail with its spoils (the store then holds the
  // server's mail instead of the demonstration's).
  auto title = "Operasyon Raporu: " + eng::js::get_text(target, "name");
  ASSERT_TRUE(a->until([&] { return first(a->state().mail, "title", title).is_object(); }));
  auto report = first(a->state().mail, "title", title);
  EXPECT_EQ(eng::js::get_int(at(report, "rewards"), "budget"), 400);
}

TEST_F(ServerClientEndToEnd, ChatBetweenTwoClientsOverTheRealtimeChannel) {
  auto a = rig("alice");
  auto b = rig("bora");
  ASSERT_TRUE(a->call([&](auto cb) { a->api().guest_login("Dr. Alice", cb); }).ok);
  ASSERT_TRUE(b->call([&](auto cb) { b->api().guest_login("Dr. Bora", cb); }).ok);
  auto both = [&] {
    a->poll();
    b->poll();
    return a->ws().is_ws_connected() && b->ws().is_ws_connected();
  };
  ASSERT_TRUE(pump_until([] {}, both));

  auto sent = a->call([&](auto cb) { a->api().send_chat("global", "Merhaba Bora!", cb); });
  ASSERT_TRUE(sent.ok);
  auto arrived = [&](ClientRig& r) {
    const auto* list = eng::js::find_array(r.state().chat_messages, "global");
    return list && !list->empty() && eng::js::get_text(list->back(), "text") == "Merhaba Bora!";
  };
  ASSERT_TRUE(pump_until([&] { a->poll(); b->poll(); }, [&] { return arrived(*a) && arrived(*b); }));
  const auto& msg = b->state().chat_messages.get_object().at("global").get_array().back();
  EXPECT_EQ(eng::js::get_text(msg, "senderName"), "Dr. Alice");
}

TEST_F(ServerClientEndToEnd, TheUpdatePackDownloadsVerifiesAndMounts) {
  auto ota = dir / "ota";
  std::filesystem::create_directories(ota);
  std::ofstream(ota / "manifest.json") << R"({"pck_version":"1.0.5","pck_file":"patch.pck"})";
  std::ofstream(ota / "patch.pck", std::ios::binary)
      << testing_support::make_zip({{"assets/ui/motd.txt", "Yeni sezon başladı"}});
  srv::ServerOptions options;
  options.ota_dir = ota;
  TestServer host(dir / "ota.db", clock, options);

  std::filesystem::create_directories(dir / "assets");
  eng::UserFiles files(dir / "player");
  eng::ResourceFs resources(dir / "assets");
  game::GameConfig config(&files, nullptr);
  game::Services services;
  services.files = &files;
  services.resources = &resources;
  services.config = &config;
  eng::HttpClient http;
  game::OtaUpdater updater(
      services, &http,
      {.manifest_url = "http://127.0.0.1:" + std::to_string(host.port()) + "/ota/manifest.json"});
  std::optional<std::pair<bool, std::string>> done;
  auto sub = updater.ota_completed.connect([&](bool applied, const std::string& m) { done.emplace(applied, m); });
  updater.check_and_apply();
  ASSERT_TRUE(pump_until([&] { http.poll(); }, [&] { return done.has_value(); }, 10.0));
  EXPECT_TRUE(done->first) << done->second;
  EXPECT_EQ(updater.get_active_pck_version(), "1.0.5");
  EXPECT_EQ(resources.read("assets/ui/motd.txt").value_or(""), "Yeni sezon başladı");
}

}  // namespace
}  // namespace testing_support
