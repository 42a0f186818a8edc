// Durability: a restarted server keeps every account and state, and a server killed with
// SIGKILL in the middle of requests loses nothing it had answered.

#include "tests/server/support/ServerHarness.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <set>

namespace testing_support {
namespace {

// Stops a server and opens its database again, to check that accounts, state and answered requests
// are still there. TestServer runs on a test clock and ends with its scope, while ServerProcess
// runs the real binary as a child that can be killed without warning. In either case the first
// server must be gone before the next one opens the same file. Snapshots from before and after are
// compared whole, once this helper has taken out serverTime, which tells when a snapshot was made
// and is not part of the state.
eng::Json without_time(eng::Json snapshot) {
  snapshot.get_object().erase("serverTime");
  return snapshot;
}

TEST(ServerPersistence, ARestartKeepsEveryAccountAndItsState) {
  testing_support::TempDir dir;
  TestClock clock;
  Player guest, member;
  std::string password_token;
  eng::Json guest_state, member_state;
  {
    // This scope ends the first server before the second opens the file. The clock lives outside
    // it, so both servers see the same time and running timers compare equal.
    TestServer server(dir / "game.db", clock);
    auto api = server.client();
    guest = server.guest("dev_restart", "Dr. Kalıcı");
    auto reg = api.post("/auth/register", eng::JsonObject{{"username", "kalici"}, {"password", "uzun-sifre"}}, {});
    ASSERT_EQ(reg.status, 200u);
    member = {eng::js::get_text(reg.body, "token"), eng::js::get_text(reg["player"], "id")};
    auto hq = eng::js::get_text(find_by(at(api.get("/state", guest.token).body, "buildings"), "type", "hq"), "id");
    // The requests from here on leave different kinds of state behind: a running upgrade, a
    // purchase, an alliance, a training queue and a chat message.
    ASSERT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, guest.token).status, 200u);
    ASSERT_EQ(api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_speedup_15m"}}, guest.token).status, 200u);
    ASSERT_EQ(api.post("/alliances/create", eng::JsonObject{{"name", "Kalici Ag"}, {"tag", "KAL"}}, member.token).status,
              200u);
    ASSERT_EQ(api.post("/units/train", eng::JsonObject{{"unitType", "paramedic"}, {"quantity", 5}}, member.token).status,
              200u);
    ASSERT_EQ(api.post("/chat/global", eng::JsonObject{{"text", "kalıcı mesaj"}}, guest.token).status, 200u);
    guest_state = without_time(api.get("/state", guest.token).body);
    member_state = without_time(api.get("/state", member.token).body);
  }
  TestServer again(dir / "game.db", clock);
  ASSERT_EQ(again.error(), "");
  auto api = again.client();
  // The token issued by the first server is used again, so this also shows that sign-ins outlive a
  // restart.
  EXPECT_EQ(without_time(api.get("/state", guest.token).body), guest_state);
  EXPECT_EQ(without_time(api.get("/state", member.token).body), member_state);
  // The same device id must lead back to the same player and not create a new one.
  EXPECT_EQ(again.guest("dev_restart").id, guest.id);
  auto login = api.post("/auth/login", eng::JsonObject{{"username", "kalici"}, {"password", "uzun-sifre"}}, {});
  EXPECT_EQ(eng::js::get_text(login["player"], "id"), member.id);
  EXPECT_EQ(api.get("/chat/global?limit=50", guest.token)["messages"].get_array().size(), 1u);
}

TEST(ServerPersistence, ADatabaseFromANewerServerIsRefused) {
  testing_support::TempDir dir;
  TestClock clock;
  { TestServer first(dir / "game.db", clock); }
  // user_version is a number SQLite keeps in the file's header for the application's use. The
  // first server has already created the file and closed it, so only this number is changed.
  ASSERT_TRUE(sql(dir / "game.db", "PRAGMA user_version = 99"));
  TestServer second(dir / "game.db", clock);
  // The refusal is reported through error(), and its text must give the reason.
  EXPECT_NE(second.error().find("newer server"), std::string::npos) << second.error();
}

TEST(ServerPersistence, TheDatabaseAndItsJournalsAreOwnerOnly) {
  // Under the common umask a file is made readable by everyone unless its maker says otherwise.
  auto old_mask = umask(022);
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server(dir / "nested" / "game.db", clock);
  ASSERT_TRUE(server.error().empty()) << server.error();
  server.guest("dev_private");  // a write, so the journal files exist
  // SQLite's write-ahead log can hold committed rows that are not yet in the main file, so it
  // needs the same protection as the database.
  for (const char* name : {"game.db", "game.db-wal", "game.db-shm"}) {
    struct stat st {};
    ASSERT_EQ(stat((dir / "nested" / name).c_str(), &st), 0) << name;
    // The mask keeps the permission bits and drops the file type. A file made with the usual 0666
    // under umask 022 would come out as 0644 and fail here.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  // The umask belongs to the whole process, so it is put back for the tests that follow.
  umask(old_mask);
}

// The server binary as a child process, with its address read from its first line.
class ServerProcess {
 public:
  // Starts the server with its output on a pipe and reads the port from the first line. Any
  // failure on the way leaves port() at 0, which callers must check before they connect. Port 0 on
  // the command line lets the system pick a free one.
  explicit ServerProcess(const std::filesystem::path& db) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      // Standard output now refers to the pipe, so the two original descriptors are no longer
      // needed.
      close(out[0]);
      close(out[1]);
      std::string db_arg = "--db=" + db.string();
      execl(QV_SERVER_BINARY, QV_SERVER_BINARY, "--port=0", db_arg.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and the buffered output that
      // the child inherited from the test process.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies early ends the read below with 0
    // instead of leaving it to wait.
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The line may come in pieces, so reading goes on until a newline, with up to 10 seconds for
    // each wait.
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buf[256];
      auto n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    // The last colon is the one before the port, whatever stands ahead of it: an ending of ":8123"
    // and a newline gives 8123, as stoi stops at the newline.
    auto colon = line.rfind(':');
    if (colon != std::string::npos) port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
  }
  ~ServerProcess() { kill_now(); }
  std::uint16_t port() const { return port_; }
  // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Waiting for
  // the child ensures that it is gone before its database is opened again. Calling this twice is
  // harmless, so the destructor may follow an explicit kill.
  void kill_now() {
    // Also covers a failed fork, which returns -1: kill() would take that as every process it may
    // signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

TEST(ServerPersistence, SigkillMidRequestLosesNothingThatWasAnswered) {
  testing_support::TempDir dir;
  auto db = dir / "game.db";
  std::string token;
  std::set<std::string> answered;
  {
    ServerProcess child(db);
    ASSERT_NE(child.port(), 0);
    Client api(child.port());
    auto g = api.post("/auth/guest", eng::JsonObject{{"deviceId", "dev_crash"}}, {});
    ASSERT_EQ(g.status, 200u);
    token = eng::js::get_text(g.body, "token");

    std::mutex m;
    std::atomic<bool> go{true};
    std::vector<std::thread> writers;
    // Four writers with 40 messages each could send 160, so there is plenty left to send when the
    // kill comes at about 40.
    for (int w = 0; w < 4; ++w) {
      writers.emplace_back([&, w] {
        for (int i = 0; go && i < 40; ++i) {
          auto text = "msg " + std::to_string(w) + "-" + std::to_string(i);
          auto a = api.post("/chat/global", eng::JsonObject{{"text", text}}, token);
          if (a.status != 200) return;  // the server is gone
          std::lock_guard lock(m);
          // Recorded only after a 200, so the set holds exactly what the server has promised to
          // keep.
          answered.insert(text);
        }
      });
    }
    while (true) {
      // Sleeps before taking the lock, so the writers can go on adding to the set in the meantime.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::lock_guard lock(m);
      if (answered.size() >= 40) break;
    }
    child.kill_now();  // requests of the four writers are still in flight
    // Cleared only after the kill. Stopping the writers first would let their requests finish, and
    // nothing would be interrupted.
    go = false;
    // Once the writers are joined, the set can be read without the lock, and the client they share
    // may go out of scope.
    for (auto& t : writers) t.join();
  }
  ASSERT_GE(answered.size(), 40u);
  // The history below is fetched with a limit of 100, so the answered messages must number fewer
  // than that to be found in it.
  ASSERT_LT(answered.size(), 100u);

  ServerProcess restarted(db);
  ASSERT_NE(restarted.port(), 0);
  Client api(restarted.port());
  auto history = api.get("/chat/global?limit=100", token);
  ASSERT_EQ(history.status, 200u) << "the token and the account survived";
  std::set<std::string> stored;
  for (const auto& m : history["messages"].get_array()) stored.insert(eng::js::get_text(m, "text"));
  for (const auto& text : answered) EXPECT_TRUE(stored.contains(text)) << text << " was answered but lost";
  // A message may have been saved just before the kill cut off its answer. Each writer waits for
  // one answer at a time, so 57 answered messages allow at most 61 stored.
  EXPECT_LE(stored.size(), answered.size() + 4);  // at most the ones in flight beyond that
  // Stops the server first, so the check reads the database with no server at work on it.
  restarted.kill_now();
  EXPECT_EQ(query_text(db, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace testing_support
