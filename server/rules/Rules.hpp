#pragma once
// The numbers behind the game's rules, in one place; server/RULES.md explains them.

#include <cstdint>

namespace srv::rules {

inline constexpr std::int64_t SECOND = 1000;
inline constexpr std::int64_t MINUTE = 60 * SECOND;
inline constexpr std::int64_t HOUR = 60 * MINUTE;
inline constexpr std::int64_t DAY = 24 * HOUR;

// Upgrades: level L -> L + 1 costs base cost x COST_GROWTH^L and takes base time x TIME_GROWTH^L.
inline constexpr double COST_GROWTH = 1.5;
inline constexpr double TIME_GROWTH = 1.3;

// Campus and interior grids.
inline constexpr int CAMPUS_MIN = -12;
inline constexpr int CAMPUS_MAX = 12;  // inclusive: a footprint must lie within [MIN, MAX]
inline constexpr int MAX_SAME_BUILDING = 4;
inline constexpr int ROOM_GRID_W = 8;
inline constexpr int ROOM_GRID_H = 6;
inline constexpr int FLOORS = 3;

// Production per building level per hour, and how many hours of it a building holds.
inline constexpr double RATE_BUDGET = 600;
inline constexpr double RATE_MEDICINE = 300;
inline constexpr double RATE_ENERGY = 200;
inline constexpr double RATE_RESEARCH = 120;
inline constexpr double STORAGE_HOURS = 8;

// Speeding up with the premium currency: this much per started minute left.
inline constexpr std::int64_t ZODAZEV_PER_MINUTE = 1;

// Quarantine ward.
inline constexpr int WARD_START = 80;
inline constexpr int WARD_BASE_CAPACITY = 8;
inline constexpr int MAINTAIN_STEP = 15;
inline constexpr std::int64_t SANITIZE_MEDICINE = 300;
inline constexpr std::int64_t POWER_BOOST_ENERGY = 150;
inline constexpr int MISCLASSIFY_HYGIENE = 20;
inline constexpr int CODE_BLUE_HYGIENE = 40;  // below this a misclassification sets off code blue
inline constexpr std::int64_t SUPPRESS_MEDICINE = 500;
inline constexpr int SUPPRESS_HYGIENE_FLOOR = 60;
inline constexpr std::int64_t GRANT_INTERVAL = 4 * HOUR;
inline constexpr std::int64_t GRANT_BASE = 5000;
inline constexpr std::int64_t GRANT_PER_WING_LEVEL = 1000;
inline constexpr std::int64_t GRANT_RESEARCH = 400;

// Triage.
inline constexpr int TRIAGE_ACTIVE = 2;
inline constexpr std::int64_t TRIAGE_REFILL = 10 * MINUTE;
inline constexpr int TRIAGE_FAIL_HYGIENE = 10;

// Heroes and recruitment.
inline constexpr int HERO_MAX_LEVEL = 60;
inline constexpr int HERO_MAX_STARS = 5;
inline constexpr int HERO_MAX_GEAR = 10;
inline constexpr int PITY_MAX = 50;
inline constexpr int SR_GUARANTEE = 10;
inline constexpr double SSR_RATE = 0.05;
inline constexpr double SR_RATE = 0.25;
inline constexpr std::int64_t DRAW_ZODAZEV = 120;

// Units.
inline constexpr int TRAIN_QUEUE_MAX = 5;
inline constexpr std::int64_t BASE_HOSPITAL = 500;
inline constexpr std::int64_t HOSPITAL_PER_ICU_LEVEL = 100;

// World map.
inline constexpr int MAP_SIZE = 40;  // cells 0 .. MAP_SIZE - 1 on both axes
inline constexpr int RED_MIN = 14;
inline constexpr int RED_MAX = 26;
inline constexpr int MAX_MARCHES = 3;
inline constexpr int MAX_MARCH_HEROES = 3;
inline constexpr double TRAVEL_MS_PER_CELL_AT_SPEED_1 = 600.0 * SECOND;  // / slowest unit speed
inline constexpr std::int64_t MIN_TRAVEL = 5 * SECOND;
inline constexpr std::int64_t SCOUT_MS_PER_CELL = 3 * SECOND;
inline constexpr std::int64_t SCOUT_ENERGY = 50;
inline constexpr std::int64_t RALLY_WAIT = 2 * MINUTE;
inline constexpr int RALLY_MAX_PARTICIPANTS = 8;
inline constexpr double LOSS_ON_WIN = 0.1;
inline constexpr double LOSS_ON_DEFEAT = 0.3;
inline constexpr double LOSS_BOSS = 0.2;
inline constexpr double CAMPUS_LOOT_SHARE = 0.1;
inline constexpr std::int64_t CAMPUS_LOOT_CAP = 50000;
inline constexpr std::int64_t CAMPUS_BASE_DEFENCE = 1000;
inline constexpr double DEPOT_LOAD_PER_POWER = 10;

// Alliances.
inline constexpr std::int64_t ALLIANCE_CREATE_ZODAZEV = 500;
inline constexpr int ALLIANCE_MAX_MEMBERS = 50;
inline constexpr std::int64_t HELP_SECONDS = 30;
inline constexpr int HELP_MAX = 10;
inline constexpr double DONATION_RESEARCH_SHARE = 0.075;
inline constexpr std::int64_t ALLIANCE_XP_PER_LEVEL = 100000;
inline constexpr int ALLIANCE_MAX_LEVEL = 10;

// Chat and mail.
inline constexpr int CHAT_KEEP = 500;
inline constexpr int MAIL_LIST = 100;

// Power score weights.
inline constexpr std::int64_t POWER_PER_BUILDING_LEVEL = 150;
inline constexpr std::int64_t POWER_PER_ROOM_LEVEL = 60;
inline constexpr std::int64_t POWER_PER_RESEARCH_LEVEL = 200;

// Accounts.
inline constexpr std::int64_t VIP_POINTS_PER_ZODAZEV_DIVISOR = 10;

}  // namespace srv::rules
