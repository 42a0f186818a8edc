/*
 * Creates the SQLite layout and brings an existing database up to the current version. MIGRATIONS
 * is indexed by the version a database is at, so entry 0 takes an empty one to version 1. migrate
 * reads user_version, refuses a number above VERSION, then runs the remaining scripts in order,
 * storing the new number in the same transaction as each script. Database errors come back as
 * false with a message. The stores rely on the keys and defaults set here, so a changed column or
 * key has to be matched in their SQL.
 */
#include "server/store/Schema.hpp"

#include "server/store/Database.hpp"
#include "server/store/DbError.hpp"

#include <array>
#include <string_view>

namespace srv {
namespace {

// A database already at version 1 does not run this script again, so later layout changes belong
// in a new migration rather than in this text. Timer columns use 0 for "not running", and the
// partial indexes leave those rows out; a query must itself say ends_at > 0, or something that
// implies it, for SQLite to use them. In stats the day is outside the key, so a counter has one
// row, while quest_claims has it inside, so a quest can be claimed once per day. SQLite enforces
// the REFERENCES clauses when foreign_keys is on for the connection.
constexpr std::string_view V1 = R"SQL(
CREATE TABLE players(
  id TEXT PRIMARY KEY,
  username TEXT UNIQUE COLLATE NOCASE,
  device_id TEXT UNIQUE,
  password_hash TEXT,
  display_name TEXT NOT NULL,
  is_guest INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  map_x INTEGER NOT NULL,
  map_y INTEGER NOT NULL,
  alliance_id TEXT,
  alliance_role TEXT,
  power_score INTEGER NOT NULL DEFAULT 0,
  hq_level INTEGER NOT NULL DEFAULT 1,
  vip_level INTEGER NOT NULL DEFAULT 0,
  vip_points INTEGER NOT NULL DEFAULT 0,
  shield_until INTEGER NOT NULL DEFAULT 0,
  gacha_pity INTEGER NOT NULL DEFAULT 0,
  gacha_total INTEGER NOT NULL DEFAULT 0,
  gacha_sr_counter INTEGER NOT NULL DEFAULT 0,
  hygiene INTEGER NOT NULL,
  ward_energy INTEGER NOT NULL,
  ward_capacity INTEGER NOT NULL,
  code_blue INTEGER NOT NULL DEFAULT 0,
  code_blue_reason TEXT NOT NULL DEFAULT '',
  grant_ready_at INTEGER NOT NULL,
  next_triage_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX players_alliance ON players(alliance_id);
CREATE INDEX players_power ON players(power_score DESC);

CREATE TABLE tokens(
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX tokens_player ON tokens(player_id);

CREATE TABLE resources(
  player_id TEXT NOT NULL REFERENCES players(id),
  key TEXT NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY(player_id, key)
);

CREATE TABLE buildings(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  type TEXT NOT NULL,
  level INTEGER NOT NULL,
  grid_x INTEGER NOT NULL,
  grid_z INTEGER NOT NULL,
  rotation INTEGER NOT NULL,
  upgrade_started_at INTEGER NOT NULL DEFAULT 0,
  upgrade_ends_at INTEGER NOT NULL DEFAULT 0,
  pending REAL NOT NULL DEFAULT 0,
  accrued_at INTEGER NOT NULL
);
CREATE INDEX buildings_player ON buildings(player_id);
CREATE INDEX buildings_due ON buildings(upgrade_ends_at) WHERE upgrade_ends_at > 0;

CREATE TABLE rooms(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  type TEXT NOT NULL,
  level INTEGER NOT NULL,
  floor INTEGER NOT NULL,
  grid_x INTEGER NOT NULL,
  grid_z INTEGER NOT NULL,
  rotation INTEGER NOT NULL,
  upgrade_started_at INTEGER NOT NULL DEFAULT 0,
  upgrade_ends_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX rooms_player ON rooms(player_id);
CREATE INDEX rooms_due ON rooms(upgrade_ends_at) WHERE upgrade_ends_at > 0;

CREATE TABLE heroes(
  player_id TEXT NOT NULL REFERENCES players(id),
  hero_id TEXT NOT NULL,
  level INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  shards INTEGER NOT NULL,
  gear_level INTEGER NOT NULL,
  unlocked INTEGER NOT NULL,
  PRIMARY KEY(player_id, hero_id)
);

CREATE TABLE units(
  player_id TEXT NOT NULL REFERENCES players(id),
  unit TEXT NOT NULL,
  count INTEGER NOT NULL,
  wounded INTEGER NOT NULL,
  PRIMARY KEY(player_id, unit)
);

CREATE TABLE unit_queue(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  kind TEXT NOT NULL,
  unit TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  started_at INTEGER NOT NULL,
  ends_at INTEGER NOT NULL
);
CREATE INDEX unit_queue_player ON unit_queue(player_id);
CREATE INDEX unit_queue_due ON unit_queue(ends_at);

CREATE TABLE research(
  player_id TEXT NOT NULL REFERENCES players(id),
  research_id TEXT NOT NULL,
  level INTEGER NOT NULL,
  started_at INTEGER NOT NULL DEFAULT 0,
  ends_at INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(player_id, research_id)
);
CREATE INDEX research_due ON research(ends_at) WHERE ends_at > 0;

CREATE TABLE patients(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  condition TEXT NOT NULL,
  reported_risk INTEGER NOT NULL,
  true_risk INTEGER NOT NULL,
  classified INTEGER NOT NULL,
  status TEXT NOT NULL,
  risk_tier INTEGER NOT NULL,
  reward_budget INTEGER NOT NULL,
  reward_medicine INTEGER NOT NULL,
  admitted_at INTEGER NOT NULL
);
CREATE INDEX patients_player ON patients(player_id, admitted_at);

CREATE TABLE triage_cases(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  template_id TEXT NOT NULL,
  status TEXT NOT NULL,
  choice_id TEXT NOT NULL DEFAULT '',
  success INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  resolved_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX triage_player ON triage_cases(player_id, created_at);

CREATE TABLE bag(
  player_id TEXT NOT NULL REFERENCES players(id),
  item_id TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  PRIMARY KEY(player_id, item_id)
);

CREATE TABLE stats(
  player_id TEXT NOT NULL REFERENCES players(id),
  key TEXT NOT NULL,
  value INTEGER NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY(player_id, key)
);

CREATE TABLE quest_claims(
  player_id TEXT NOT NULL REFERENCES players(id),
  quest_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY(player_id, quest_id, day)
);

CREATE TABLE mail(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  category TEXT NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  rewards TEXT NOT NULL,
  read INTEGER NOT NULL DEFAULT 0,
  claimed INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX mail_player ON mail(player_id, created_at);

CREATE TABLE world_entities(
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  sub_type TEXT NOT NULL,
  name TEXT NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  level INTEGER NOT NULL,
  owner_id TEXT NOT NULL DEFAULT '',
  owner_tag TEXT NOT NULL DEFAULT '',
  power INTEGER NOT NULL,
  hp INTEGER NOT NULL,
  max_hp INTEGER NOT NULL,
  buff_desc TEXT NOT NULL DEFAULT '',
  resource TEXT NOT NULL DEFAULT '',
  resources_remaining INTEGER NOT NULL DEFAULT 0,
  resources_max INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE marches(
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  type TEXT NOT NULL,
  target_id TEXT NOT NULL,
  target_name TEXT NOT NULL,
  origin_x INTEGER NOT NULL,
  origin_y INTEGER NOT NULL,
  target_x INTEGER NOT NULL,
  target_y INTEGER NOT NULL,
  status TEXT NOT NULL,
  started_at INTEGER NOT NULL,
  arrives_at INTEGER NOT NULL,
  returns_at INTEGER NOT NULL,
  units TEXT NOT NULL,
  hero_ids TEXT NOT NULL,
  hero_power INTEGER NOT NULL DEFAULT 0,
  rally_id TEXT NOT NULL DEFAULT '',
  loot TEXT NOT NULL DEFAULT '{}',
  wounded TEXT NOT NULL DEFAULT '{}',
  outcome TEXT NOT NULL DEFAULT ''
);
CREATE INDEX marches_player ON marches(player_id, status);
CREATE INDEX marches_active ON marches(status, arrives_at, returns_at);

CREATE TABLE alliances(
  id TEXT PRIMARY KEY,
  tag TEXT NOT NULL UNIQUE COLLATE NOCASE,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  description TEXT NOT NULL,
  leader_id TEXT NOT NULL,
  xp INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);

CREATE TABLE rallies(
  id TEXT PRIMARY KEY,
  alliance_id TEXT NOT NULL,
  leader_id TEXT NOT NULL REFERENCES players(id),
  target_id TEXT NOT NULL,
  target_name TEXT NOT NULL,
  starts_at INTEGER NOT NULL,
  max_participants INTEGER NOT NULL,
  status TEXT NOT NULL,
  march_id TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
);
CREATE INDEX rallies_alliance ON rallies(alliance_id, status);

CREATE TABLE rally_members(
  rally_id TEXT NOT NULL REFERENCES rallies(id),
  player_id TEXT NOT NULL REFERENCES players(id),
  units TEXT NOT NULL,
  hero_ids TEXT NOT NULL,
  joined_at INTEGER NOT NULL,
  PRIMARY KEY(rally_id, player_id)
);

CREATE TABLE help_requests(
  id TEXT PRIMARY KEY,
  alliance_id TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  timer_id TEXT NOT NULL,
  label TEXT NOT NULL,
  help_count INTEGER NOT NULL DEFAULT 0,
  max_help INTEGER NOT NULL,
  open INTEGER NOT NULL DEFAULT 1,
  created_at INTEGER NOT NULL,
  UNIQUE(player_id, timer_id)
);
CREATE INDEX help_alliance ON help_requests(alliance_id, open);

CREATE TABLE help_given(
  request_id TEXT NOT NULL REFERENCES help_requests(id),
  helper_id TEXT NOT NULL,
  PRIMARY KEY(request_id, helper_id)
);

CREATE TABLE chat(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  channel TEXT NOT NULL,
  alliance_id TEXT NOT NULL DEFAULT '',
  sender_id TEXT NOT NULL,
  sender_name TEXT NOT NULL,
  alliance_tag TEXT NOT NULL,
  text TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX chat_channel ON chat(channel, alliance_id, seq);
)SQL";

// Position matters: entry v upgrades a database from version v to v + 1. To add a step, append a
// V2 script, raise the array size to 2 and set Schema::VERSION to 2. Reordering or removing
// entries would run the wrong script on databases that already store a number.
constexpr std::array<std::string_view, 1> MIGRATIONS = {V1};
// Stops the build when a script is added without raising VERSION, or the reverse. The loop in
// migrate would otherwise skip the new script or index past the end of the array.
static_assert(MIGRATIONS.size() == Schema::VERSION);

}  // namespace

// Can be run at each start: when the stored number equals VERSION the loop has no turns and it
// returns true without writing. The error text is set on the false returns and otherwise left as
// it was. Exceptions other than DbError pass through to the caller.
bool Schema::migrate(Database& db, std::string& error) {
  try {
    // SQLite gives user_version as 0 in a database that has not set it, so a new file starts from
    // the first script.
    auto current = db.one_int("PRAGMA user_version").value_or(0);
    // Checked before anything is written, so a newer database is left untouched.
    if (current > VERSION) {
      error = "database was written by a newer server (schema " + std::to_string(current) + ")";
      return false;
    }
    // With 0 stored and VERSION 1 this runs once, for v = 0. Each turn commits by itself, so if a
    // later script fails the earlier ones stay, and the next call resumes from the number they
    // stored.
    for (auto v = current; v < VERSION; ++v) {
      // Outside the inner try, so a transaction that could not be opened is not rolled back.
      db.begin();
      try {
        db.exec(MIGRATIONS[static_cast<std::size_t>(v)]);
        db.exec("PRAGMA user_version = " + std::to_string(v + 1));
        db.commit();
      } catch (...) {
        // Undoes the partly applied script and closes the transaction before the error travels on.
        // The rethrow leaves the loop, so no later script runs on top of a failed one.
        db.rollback();
        throw;
      }
    }
    return true;
  } catch (const DbError& e) {
    // Catches failures from reading the version as well as those rethrown by the loop.
    error = e.what();
    return false;
  }
}

}  // namespace srv
