/*
 * Gathers the stores into one object built from a single Database, so code can be handed this
 * instead of separate stores. Members such as rallies and research keep a reference to that
 * Database, which therefore has to outlive this object.
 */
#pragma once
// Every area's store over the one database connection: what the rules read and write
// through. Each store maps its tables' rows to plain structs; no SQL lives elsewhere.

#include "server/store/AllianceStore.hpp"
#include "server/store/BagStore.hpp"
#include "server/store/BuildingStore.hpp"
#include "server/store/ChatStore.hpp"
#include "server/store/HelpStore.hpp"
#include "server/store/HeroStore.hpp"
#include "server/store/MailStore.hpp"
#include "server/store/MarchStore.hpp"
#include "server/store/PlayerStore.hpp"
#include "server/store/RallyStore.hpp"
#include "server/store/RankingStore.hpp"
#include "server/store/ResearchStore.hpp"
#include "server/store/ResourceStore.hpp"
#include "server/store/RoomStore.hpp"
#include "server/store/StatStore.hpp"
#include "server/store/TokenStore.hpp"
#include "server/store/TriageStore.hpp"
#include "server/store/UnitStore.hpp"
#include "server/store/WardStore.hpp"
#include "server/store/WorldStore.hpp"

namespace srv {

// A forward declaration is enough, as the reference is just passed on.
class Database;

// A new store needs its include, a member and an entry in the constructor's list.
struct Stores {
  // Members are built in the order they are declared, whatever the list says, so keep the two in
  // step.
  explicit Stores(Database& db)
      : alliances(db), bag(db), buildings(db), chat(db), help(db), heroes(db), mail(db), marches(db), players(db),
        rallies(db), rankings(db), research(db), resources(db), rooms(db), stats(db), tokens(db), triage(db),
        units(db), ward(db), world(db) {}

  AllianceStore alliances;
  BagStore bag;
  BuildingStore buildings;
  ChatStore chat;
  HelpStore help;
  HeroStore heroes;
  MailStore mail;
  MarchStore marches;
  PlayerStore players;
  RallyStore rallies;
  RankingStore rankings;
  ResearchStore research;
  ResourceStore resources;
  RoomStore rooms;
  StatStore stats;
  TokenStore tokens;
  TriageStore triage;
  UnitStore units;
  WardStore ward;
  WorldStore world;
};

}  // namespace srv
