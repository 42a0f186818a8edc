#include "engine/platform/CredentialStore.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {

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
    return std::filesystem::exists(std::filesystem::path(run) / "bus", ec);
  }
  return false;
}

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
    while (g_variant_iter_next(iter, "&s", &n)) {
      if (std::string_view(n) == name) known = true;
    }
    g_variant_iter_free(iter);
  }
  g_variant_unref(reply);
  return known;
}

}  // namespace

CredentialStore::CredentialStore(std::string service) : service_(std::move(service)) {}

CredentialStore CredentialStore::disabled() { return CredentialStore("", false); }

bool CredentialStore::available() {
  if (available_) return *available_;
  available_ = false;
  if (!enabled_ || !session_bus_advertised()) return false;
  GError* err = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  if (!bus) {
    if (err) g_error_free(err);
    return false;
  }
  const char* secrets = "org.freedesktop.secrets";
  available_ = name_known(bus, "NameHasOwner", secrets) ||
               name_known(bus, "ListActivatableNames", secrets);
  g_object_unref(bus);
  return *available_;
}

CredentialStore::Result CredentialStore::save(std::string_view account, std::string_view secret) {
  if (!available()) return Result::Unavailable;
  const std::string acc(account), sec(secret);
  GError* err = nullptr;
  gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, service_.c_str(),
                                           sec.c_str(), nullptr, &err, "service", service_.c_str(),
                                           "account", acc.c_str(), nullptr);
  if (err) g_error_free(err);
  return ok ? Result::Ok : Result::Failed;
}

CredentialStore::Result CredentialStore::load(std::string_view account, std::string& secret_out) {
  if (!available()) return Result::Unavailable;
  const std::string acc(account);
  GError* err = nullptr;
  gchar* pw = secret_password_lookup_sync(schema(), nullptr, &err, "service", service_.c_str(),
                                          "account", acc.c_str(), nullptr);
  if (err) {
    g_error_free(err);
    return Result::Failed;
  }
  if (!pw) return Result::NotFound;
  secret_out = pw;
  secret_password_free(pw);
  return Result::Ok;
}

CredentialStore::Result CredentialStore::erase(std::string_view account) {
  if (!available()) return Result::Unavailable;
  const std::string acc(account);
  GError* err = nullptr;
  gboolean removed = secret_password_clear_sync(schema(), nullptr, &err, "service",
                                                service_.c_str(), "account", acc.c_str(), nullptr);
  if (err) {
    g_error_free(err);
    return Result::Failed;
  }
  return removed ? Result::Ok : Result::NotFound;
}

}  // namespace eng
