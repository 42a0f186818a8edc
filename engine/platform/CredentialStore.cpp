/*
 * Hands keyring calls to a worker thread and brings the answers back to the caller's thread. A
 * call is split into work, which the worker runs, and a callback, kept in `waiting` under an id;
 * the worker puts the answer with that id into `finished`, and poll() matches the two. The mutex
 * guards `jobs`, `finished`, `busy` and `stop`, while `waiting`, `next_id` and the store's own
 * members belong to the calling thread. The thread starts with the first call that needs it, and
 * the destructor gives queued work up to two seconds to drain.
 */
#include "engine/platform/CredentialStore.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {

using Result = CredentialStore::Result;

// Items are found again by schema name and both attributes, so changing any of these strings would
// orphan secrets already stored. The zeroed struct leaves a null name after the last attribute,
// which is how libsecret finds the end of the list.
const SecretSchema* schema() {
  static const SecretSchema s = [] {
    SecretSchema out{};
    out.name = "org.quorvane.Credential";
    out.flags = SECRET_SCHEMA_NONE;
    out.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    out.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return out;
  }();
  return &s;
}

// A session bus is only tried when one is advertised, so the library never falls back to
// launching a bus of its own (which can wait or spawn processes on a headless machine).
bool session_bus_advertised() {
  if (const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS"); addr && *addr) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the path cannot be examined.
    return std::filesystem::exists(std::filesystem::path(run) / "bus", ec);
  }
  return false;
}

// Handles two bus methods with different shapes: NameHasOwner takes the name and replies with one
// boolean, while ListActivatableNames takes nothing and replies with an array to search. An error,
// or no reply within 500 ms, counts as not known.
bool name_known(GDBusConnection* bus, const char* method, const char* name) {
  GError* err = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
      std::string_view(method) == "NameHasOwner" ? g_variant_new("(s)", name) : nullptr,
      nullptr, G_DBUS_CALL_FLAGS_NONE, 500, nullptr, &err);
  if (!reply) {
    if (err) g_error_free(err);
    return false;
  }
  bool known = false;
  if (std::string_view(method) == "NameHasOwner") {
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    known = owned;
  } else {
    GVariantIter* iter = nullptr;
    const gchar* n = nullptr;
    g_variant_get(reply, "(as)", &iter);
    // "&s" lends a pointer into the reply instead of copying, so the reply may be released only
    // after the loop.
    while (g_variant_iter_next(iter, "&s", &n)) {
      if (std::string_view(n) == name) known = true;
    }
    g_variant_iter_free(iter);
  }
  g_variant_unref(reply);
  return known;
}

// Whether a Secret Service owns (or can be started under) its name on the session bus.
bool secret_service_present() {
  GError* err = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  if (!bus) {
    if (err) g_error_free(err);
    return false;
  }
  const char* secrets = "org.freedesktop.secrets";
  // A running service is accepted first; otherwise one the bus can start on demand is enough,
  // since the first keyring call will start it.
  const bool present = name_known(bus, "NameHasOwner", secrets) || name_known(bus, "ListActivatableNames", secrets);
  g_object_unref(bus);
  return present;
}

}  // namespace

namespace keyring_detail {

using Result = CredentialStore::Result;

// The default value is the answer for "no keyring": Unavailable, with `available` false. Failed
// and NotFound carry `available` true, because there the keyring did respond.
struct Answer {
  Result result = Result::Unavailable;
  std::string secret{};
  bool available = false;
};

// The keyring calls; each may block for as long as the keyring takes. Worker thread only.
class Keyring {
 public:
  explicit Keyring(std::string service) : service_(std::move(service)) {}

  Answer save(const std::string& account, const std::string& secret) {
    if (!available()) return {};
    GError* err = nullptr;
    // The service name serves twice, as the label shown for the item and as an attribute. Storing
    // again under the same service and account replaces the earlier secret.
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, service_.c_str(),
                                                   secret.c_str(), nullptr, &err, "service", service_.c_str(),
                                                   "account", account.c_str(), nullptr);
    if (err) g_error_free(err);
    return {.result = ok ? Result::Ok : Result::Failed, .available = true};
  }

  Answer load(const std::string& account) {
    if (!available()) return {};
    GError* err = nullptr;
    gchar* pw = secret_password_lookup_sync(schema(), nullptr, &err, "service", service_.c_str(), "account",
                                            account.c_str(), nullptr);
    // A null password alone is ambiguous: with an error set the lookup failed, without one there
    // is no such item. The error therefore has to be checked first.
    if (err) {
      g_error_free(err);
      return {.result = Result::Failed, .available = true};
    }
    if (!pw) return {.result = Result::NotFound, .available = true};
    Answer out{.result = Result::Ok, .secret = pw, .available = true};
    secret_password_free(pw);
    return out;
  }

  Answer erase(const std::string& account) {
    if (!available()) return {};
    GError* err = nullptr;
    const gboolean removed = secret_password_clear_sync(schema(), nullptr, &err, "service", service_.c_str(),
                                                        "account", account.c_str(), nullptr);
    if (err) {
      g_error_free(err);
      return {.result = Result::Failed, .available = true};
    }
    return {.result = removed ? Result::Ok : Result::NotFound, .available = true};
  }

 private:
  // Probes the bus on the first job and keeps the result, true or false, for the life of this
  // object. It needs no lock because only the worker uses it.
  bool available() {
    if (!available_) available_ = secret_service_present();
    return *available_;
  }

  std::string service_;
  std::optional<bool> available_;
};

}  // namespace keyring_detail

using keyring_detail::Answer;
using keyring_detail::Keyring;

// What the frame side and the worker share; the worker holds it too, so a worker left to
// a stuck keyring never outlives what it touches.
struct CredentialStore::Shared {
  using Work = std::function<Answer(Keyring&)>;

  Shared(std::string service_name, bool use_keyring) : service(std::move(service_name)), keyring(use_keyring) {}

  const std::string service;
  const bool keyring;  // false: every call is Unavailable, and no thread is started
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::uint64_t, Work>> jobs;
  std::vector<std::pair<std::uint64_t, Answer>> finished;
  // True from taking a job until its answer is in `finished`. An empty `jobs` alone does not mean
  // idle, as the last job may still be running.
  bool busy = false;
  bool stop = false;
  std::thread worker;

  // The frame side only.
  std::uint64_t next_id = 1;
  std::map<std::uint64_t, std::function<void(const Answer&)>> waiting;

  void run() {
    Keyring ring(service);
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return stop || !jobs.empty(); });
      // Reached with no jobs only when `stop` is set, so jobs queued before the stop are still
      // carried out.
      if (jobs.empty()) return;
      auto [id, work] = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // The keyring call runs unlocked; otherwise a slow keyring would block queue() and poll(),
      // and with them the frame loop.
      lock.unlock();
      Answer answer = work(ring);
      lock.lock();
      busy = false;
      finished.emplace_back(id, std::move(answer));
      // Wakes the destructor, which waits on the same condition for the worker to become idle.
      changed.notify_all();
    }
  }
};

CredentialStore::CredentialStore(std::string service, bool enabled)
    : shared_(std::make_shared<Shared>(std::move(service), enabled && session_bus_advertised())) {
  if (!shared_->keyring) known_available_ = false;
}

CredentialStore::~CredentialStore() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // Callbacks that poll() has not run yet are dropped, even if their keyring work still completes.
  shared_->waiting.clear();
  shared_->stop = true;
  shared_->changed.notify_all();
  if (!shared_->worker.joinable()) return;
  // The wait releases the mutex, which the worker needs to take jobs and post answers.
  const bool idle = shared_->changed.wait_for(lock, std::chrono::seconds(2),
                                              [&] { return shared_->jobs.empty() && !shared_->busy; });
  lock.unlock();
  if (idle) {
    shared_->worker.join();
  } else {
    // Joining here would block for as long as the keyring does. The detached thread keeps `Shared`
    // alive through its own pointer.
    shared_->worker.detach();
  }
}

struct CredentialStore::Job {
  Shared::Work work;
  std::function<void(const Answer&)> done;
};

// Without a keyring the answer is ready at once; it still arrives through poll(), like
// every other, so callers see one order of events.
void CredentialStore::queue(Job&& job) {
  // The id ties the callback to its answer, so the work and the callback can live on different
  // threads.
  const std::uint64_t id = shared_->next_id++;
  ++pending_;
  shared_->waiting.emplace(id, std::move(job.done));
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->keyring) {
    shared_->finished.emplace_back(id, Answer{});
    return;
  }
  shared_->jobs.emplace_back(id, std::move(job.work));
  // The worker does not return before `stop` is set, so joinable() stays true after the first
  // start and one thread serves all later jobs.
  if (!shared_->worker.joinable()) shared_->worker = std::thread([shared = shared_] { shared->run(); });
  shared_->changed.notify_all();
}

void CredentialStore::save(std::string_view account, std::string_view secret, Done done) {
  // The views are copied into strings because the work runs later, when the caller's text may be
  // gone.
  queue({.work = [account = std::string(account), secret = std::string(secret)](Keyring& k) {
            return k.save(account, secret);
          },
          .done = [done = std::move(done)](const Answer& a) {
            if (done) done(a.result);
          }});
}

void CredentialStore::load(std::string_view account, Loaded done) {
  queue({.work = [account = std::string(account)](Keyring& k) { return k.load(account); },
         .done = [done = std::move(done)](const Answer& a) {
           if (done) done(a.result, a.secret);
         }});
}

void CredentialStore::erase(std::string_view account, Done done) {
  queue({.work = [account = std::string(account)](Keyring& k) { return k.erase(account); },
         .done = [done = std::move(done)](const Answer& a) {
           if (done) done(a.result);
         }});
}

void CredentialStore::poll() {
  std::vector<std::pair<std::uint64_t, Answer>> finished;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Taking the whole batch lets callbacks run without the mutex. A callback that calls save() or
    // load() would otherwise lock it twice; its answer lands in the new `finished` and waits for
    // the next poll.
    finished.swap(shared_->finished);
  }
  for (auto& [id, answer] : finished) {
    auto it = shared_->waiting.find(id);
    if (it == shared_->waiting.end()) continue;
    // The entry is removed and the count lowered before the call, so a callback that queues more
    // work or reads pending() sees its own call as finished.
    auto done = std::move(it->second);
    shared_->waiting.erase(it);
    --pending_;
    known_available_ = answer.available;
    done(answer);
  }
}

}  // namespace eng
