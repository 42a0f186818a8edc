#include "tests/support/StuckKeyringBus.hpp"

#include <gio/gio.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

// Runs in GDBus's worker thread for every message of the stand-in's connection: calls
// are held (dropped unanswered), everything else passes.
GDBusMessage* hold_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer counter) {
  if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
    ++*static_cast<std::atomic<int>*>(counter);
    // The filter owns the message, so a dropped one is released here, and the null result tells
    // GDBus to go no further with it.
    g_object_unref(message);
    return nullptr;
  }
  return message;
}

}  // namespace

StuckKeyringBus::StuckKeyringBus() {
  const std::filesystem::path socket = dir_ / "bus";
  const std::filesystem::path config = dir_ / "bus.conf";
  std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket.string()
                        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                        << "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                        << "<allow own=\"*\"/></policy></busconfig>";
  const std::string config_arg = "--config-file=" + config.string();
  // With --nofork the daemon stays our direct child, so the spawned pid is the one to signal and
  // reap.
  char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(config_arg.c_str()),
                  const_cast<char*>("--nofork"), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "dbus-daemon", &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return;
  daemon_ = pid;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // No socket within five seconds: the child is ended and reaped, and daemon_ returns to -1 so
  // that ok() is false and the destructor does not signal that pid again.
  if (!std::filesystem::exists(socket)) {
    ::kill(daemon_, SIGTERM);
    ::waitpid(daemon_, nullptr, 0);
    daemon_ = -1;
    return;
  }
  address_ = "unix:path=" + socket.string();
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

StuckKeyringBus::~StuckKeyringBus() {
  // The connection closes while the daemon still runs. The folder goes last, since dir_ is
  // destroyed after this body.
  stop_stuck_keyring();
  if (daemon_ > 0) {
    ::kill(daemon_, SIGTERM);
    ::waitpid(daemon_, nullptr, 0);
  }
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool StuckKeyringBus::start_stuck_keyring() {
  if (!ok() || keyring_) return false;
  GError* err = nullptr;
  GDBusConnection* c = nullptr;
  // The socket file appears when the daemon binds it, a moment before it accepts: on a
  // busy machine the first attempts can be refused.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!c) {
    c = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &err);
    if (c) break;
    // GLib wants the error pointer null before it is passed in again.
    if (err) g_clear_error(&err);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  GVariant* reply = g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", "org.freedesktop.secrets", 0u), nullptr,
                                                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &err);
  if (!reply) {
    if (err) g_error_free(err);
    g_object_unref(c);
    return false;
  }
  g_variant_unref(reply);
  g_dbus_connection_add_filter(c, &hold_calls, &calls_held_, nullptr);
  keyring_ = c;
  return true;
}

void StuckKeyringBus::stop_stuck_keyring() {
  if (!keyring_) return;
  auto* c = static_cast<GDBusConnection*>(keyring_);
  g_dbus_connection_close_sync(c, nullptr, nullptr);
  g_object_unref(c);
  keyring_ = nullptr;
}

}  // namespace testing_support
