#pragma once
// The global services, owned by the application and reached through this context of
// non-owning pointers. A null pointer is a missing service, and callers skip it.

namespace eng {
class Clock;
class Random;
class Translations;
class UserFiles;
class ResourceFs;
class CredentialStore;
class DeferredFree;
}  // namespace eng

namespace game {

class GameConfig;
class GameState;
class DataRegistry;
class ApiClient;
class WsClient;
class OtaUpdater;
class AudioManager;
struct UiStyleContext;
struct CampusKit;
struct WorldStyleContext;

struct Services {
  // engine facilities
  const eng::Clock* clock = nullptr;
  eng::Random* random = nullptr;
  eng::Translations* translations = nullptr;
  const eng::UserFiles* files = nullptr;
  eng::ResourceFs* resources = nullptr;
  eng::CredentialStore* credentials = nullptr;
  eng::DeferredFree* deferred = nullptr;
  // game services
  GameConfig* config = nullptr;
  DataRegistry* registry = nullptr;
  GameState* state = nullptr;
  ApiClient* api = nullptr;
  WsClient* ws = nullptr;
  OtaUpdater* ota = nullptr;
  AudioManager* audio = nullptr;
  // interface: the style kit's theme and portrait caches
  UiStyleContext* ui_style = nullptr;
  // campus models: the material palette and the mesh cache they share
  CampusKit* campus_kit = nullptr;
  // world map: the style kit's materials, shared meshes and logical extent
  WorldStyleContext* world_style = nullptr;
};

}  // namespace game
