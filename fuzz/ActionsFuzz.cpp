// The answers of the game actions: the first byte picks an operation, the second the
// kind of answer (a status, no answer, or one too large), the rest is the answer's body,
// which also answers every follow-up the operation sends (refreshes, the world map, the
// mail). Whatever the server says, the store keeps its promises.

#include "fuzz/FuzzServices.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using game::ApiCallback;
using game::ApiClient;
using Op = std::function<void(ApiClient&, const eng::Json& arg, ApiCallback)>;

// The id, type or payload an operation takes: a text or object of the answer itself.
std::string text_of(const eng::Json& arg) { return eng::js::get_text(arg, "id", "b_hq_1"); }

// The operations a first byte can pick, by its remainder modulo the table's size: byte 119 gives
// index 19, the gacha pull. The declared size must match the number of entries, because a missing
// one would leave an empty function that throws when called. Adding, removing or reordering
// entries changes which operation a saved input runs; with 51 entries, byte 50 would no longer
// wrap round to index 0.
const std::array<Op, 50> OPS = {
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.build_building(text_of(g), 3, 3, 0, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.move_building(text_of(g), 1, 1, 0, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.upgrade_building(text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.collect_building(text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.speedup_building(text_of(g), "speedup_5m", true, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.place_room(text_of(g), 6, 6, 1, 1, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.move_room(text_of(g), 6, 6, 0, 1, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.upgrade_room(text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.speedup_room(text_of(g), "speedup_5m", false, cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.admit_patient(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.classify_patient(text_of(g), 3, cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.claim_grant(cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.maintain_quarantine("sanitize", cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.maintain_quarantine("power_boost", cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.trigger_code_blue("fuzz", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.suppress_code_blue(text_of(g), cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_triage(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.resolve_triage(text_of(g), "c1", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.upgrade_hero(text_of(g), "star", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      // The count comes from the body and falls back to 10, so an input without that field still
      // makes a plausible pull. Nothing here limits the number, which leaves negative and huge
      // counts to the client.
      a.pull_gacha(eng::js::get_int(g, "count", 10), true, cb);
    },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      a.train_units(text_of(g), eng::js::get_int(g, "quantity", 5), cb);
    },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.heal_wounded(g, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.speedup_units(text_of(g), "training", "speedup_5m", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.start_research(text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.speedup_research(text_of(g), "speedup_5m", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      // Centre and radius are taken from the body separately, so an input may set just one of them
      // and keep 20, 20 or 25 for the others.
      a.fetch_world_map(eng::js::get_real(g, "cx", 20), eng::js::get_real(g, "cy", 20), eng::js::get_real(g, "r", 25), cb);
    },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.scout_node(text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.dispatch_march(g, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.create_rally(text_of(g), g, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.join_rally(text_of(g), g, cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_alliances(cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_alliance_members(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.create_alliance(text_of(g), "TAG", "", cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.join_alliance(text_of(g), cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.leave_alliance(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.send_alliance_help("assist", text_of(g), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      a.donate_alliance(text_of(g), eng::js::get_int(g, "amount", 100), cb);
    },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.fetch_chat(eng::js::get_text(g, "channel", "global"), cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      // The "id" text doubles as the message here: {"channel":"global","id":"hi"} sends "hi" to
      // the global channel.
      a.send_chat(eng::js::get_text(g, "channel", "global"), text_of(g), cb);
    },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_mail(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.claim_mail(text_of(g), cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.claim_all_mail(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.claim_quest(text_of(g), cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_shop(cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.buy_shop_item(text_of(g), 1, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) { a.use_bag_item(text_of(g), 1, cb); },
    [](ApiClient& a, const eng::Json& g, ApiCallback cb) {
      a.fetch_leaderboards(eng::js::get_text(g, "type", "players"), cb);
    },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.fetch_state(cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.guest_login("", cb); },
    [](ApiClient& a, const eng::Json&, ApiCallback cb) { a.login("fuzzer", "secret1", cb); },
};

// Builds the reply for one request from the input's second byte. Of the eight remainders, 0 and 1
// are transport outcomes without an answer, 2 to 4 are the statuses 409, 500 and 204, and 5 to 7
// all mean 200. Success thus gets three shares of eight, which lets more inputs reach the code
// that reads a body.
eng::HttpResponse answer_of(std::uint8_t kind, std::string body) {
  eng::HttpResponse r;
  switch (kind % 8) {
    // This case and the next return early, so the response keeps its default status and carries no
    // body.
    case 0: r.outcome = eng::HttpOutcome::Failed; return r;
    case 1: r.outcome = eng::HttpOutcome::TooLarge; return r;
    case 2: r.status = 409; break;
    case 3: r.status = 500; break;
    // The body is still attached below, although HTTP gives a 204 none, so the client also meets
    // that contradictory pair.
    case 4: r.status = 204; break;
    default: r.status = 200; break;
  }
  r.outcome = eng::HttpOutcome::Answered;
  r.body = std::move(body);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both selector bytes are required; an input of exactly two bytes goes on with an empty body.
  if (size < 2) return 0;
  fuzz::FuzzServices& s = fuzz::FuzzServices::shared();
  s.reset();
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::uint8_t kind = data[1];
  // Each request gets the same kind and body, follow-ups included. answer_of() takes its body by
  // value, so moving from it leaves this one whole for the next request.
  s.http.answer_with([&](const eng::HttpRequest&) { return answer_of(kind, body); });
  // The body serves as argument and answer at once. Bytes 20 and 5 followed by
  // {"id":"u1","quantity":7} call train_units("u1", 7) and answer it with status 200 and that same
  // JSON. A body that does not parse gives a null argument, while its raw text is still sent as
  // the answer.
  const eng::Json arg = eng::parse_json(body).value_or(eng::Json());
  int calls = 0;
  OPS[data[0] % OPS.size()](s.api, arg, [&](bool, const eng::Json&, const std::string&) { ++calls; });
  s.settle();
  // Counted only after settle(), since a callback may come during the call itself or in a later
  // poll. Zero means the callback was lost, or did not come within the eight polls settle()
  // allows; two or more means it was repeated. Either aborts, which the fuzzer records as a crash.
  if (calls != 1) std::abort();  // every operation calls back exactly once
  fuzz::check_store(s.state);
  return 0;
}
