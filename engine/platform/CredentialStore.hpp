#pragma once
// One secret per account name in the desktop keyring (Secret Service over the session
// bus). The keyring can take any time to answer (a locked collection waits for the user,
// a stuck service for a D-Bus time-out), so no call waits for it: each one is queued to a
// worker thread that talks to the keyring in order, and its result comes back through
// poll(), which the frame loop calls once per frame; callbacks run there, on the calling
// thread. Where no session bus is advertised (or the store is disabled), every call
// answers Unavailable at the next poll without starting a thread, so the caller falls
// back to its own owner-only file.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class CredentialStore {
 public:
  enum class Result { Ok, NotFound, Unavailable, Failed };
  using Done = std::function<void(Result)>;
  using Loaded = std::function<void(Result, const std::string& secret)>;

  // `enabled` false: a store that never answers but Unavailable (tests, or a build that
  // must not touch the keyring).
  explicit CredentialStore(std::string service, bool enabled = true);
  // Waits a short while for queued calls (a token saved just before quitting), then
  // leaves a stuck keyring to the worker, which ends with the process.
  ~CredentialStore();
  CredentialStore(const CredentialStore&) = delete;
  CredentialStore& operator=(const CredentialStore&) = delete;

  void save(std::string_view account, std::string_view secret, Done done = {});
  void load(std::string_view account, Loaded done);
  void erase(std::string_view account, Done done = {});

  // Runs the callbacks of the calls that have finished.
  void poll();

  // Whether the keyring answers, as far as known: nullopt until the first call's result
  // arrived; false at once where there is no session bus.
  std::optional<bool> known_available() const { return known_available_; }
  // Calls whose callbacks have not run yet.
  std::size_t pending() const { return pending_; }

 private:
  struct Shared;
  struct Job;
  void queue(Job&& job);

  std::shared_ptr<Shared> shared_;
  std::optional<bool> known_available_;
  std::size_t pending_ = 0;
};

}  // namespace eng
