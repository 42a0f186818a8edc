// The client binary run headless as a player's script or a screenshot job would run it:
// it renders, saves the last frame before quitting, prints the one line and exits 0.

#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the client with `args` and the environment changed by `env_changes` ("NAME=value"
// sets, "NAME=" removes), reading its standard and error output; killed after 30 s.
RunResult run_client(const std::vector<std::string>& args, const std::vector<std::string>& env_changes = {}) {
  RunResult result;
  // In a sanitizer build the child's GL driver is unloaded at exit before the leak check
  // can name it (the in-process tests pin it); leaks of our own code are checked there.
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  auto changed = [&](const std::string& var) {
    for (const auto& c : env_changes) {
      if (var.starts_with(c.substr(0, c.find('=') + 1))) return true;
    }
    return false;
  };
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.starts_with("ASAN_OPTIONS=")) {
      asan = var + ":detect_leaks=0";
    } else if (!changed(var)) {
      env.push_back(var);
    }
  }
  for (const auto& c : env_changes) {
    if (!c.ends_with('=')) env.push_back(c);
  }
  env.push_back(asan);
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(QV_CLIENT_BINARY));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    execve(QV_CLIENT_BINARY, argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open_pipes = 2;
  while (open_pipes > 0 && std::chrono::steady_clock::now() < deadline && poll(p, 2, 1000) >= 0) {
    for (int i = 0; i < 2; ++i) {
      if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[512];
      const auto n = read(p[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(p[i].fd);
        p[i].fd = -1;
        --open_pipes;
      } else {
        into[i]->append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  for (const auto& fd : p) {
    if (fd.fd >= 0) close(fd.fd);
  }
  if (std::chrono::steady_clock::now() >= deadline) ::kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(ApplicationRun, HeadlessRunSavesTheLastFrameWhateverEndsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* script;  // input script text, or nullptr
  } cases[] = {
      {"frame_count", {"--frames=4"}, nullptr},
      {"script_quit", {}, "wait 3f\nquit\n"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string shot = (dir / "shot.png").string();
    std::vector<std::string> args = {"--headless", "--user-dir=" + (dir / "user").string(),
                                     "--capture=" + shot};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.script) {
      ASSERT_TRUE(eng::write_file_atomic(dir / "input.txt", c.script));
      args.push_back("--input-script=" + (dir / "input.txt").string());
    }

    const RunResult r = run_client(args);
    EXPECT_EQ(r.exit_code, 0) << c.name;
    EXPECT_EQ(r.out, "SCREENSHOT_SAVED:" + shot + "\n") << c.name;
    auto img = eng::decode_image(eng::read_file(shot).value_or(""));
    ASSERT_TRUE(img) << c.name;
    EXPECT_EQ(img->width, 540) << c.name;
    EXPECT_EQ(img->height, 960) << c.name;
    // A drawn frame: a dark, opaque background with the boot screen's lighter texts and
    // buttons on it, not a blank or unread buffer.
    const std::uint8_t* corner = img->pixel(2, 2);
    EXPECT_LT(corner[0], 60) << c.name;
    EXPECT_EQ(corner[3], 255) << c.name;
    int bright = 0;
    for (int y = 0; y < img->height; y += 4) {
      for (int x = 0; x < img->width; x += 4) {
        const std::uint8_t* px = img->pixel(x, y);
        if (px[0] + px[1] + px[2] > 400) ++bright;
      }
    }
    EXPECT_GT(bright, 50) << c.name;
  }
}

// Without a sound device the game says so once, with the reason, and the audio libraries
// say nothing; without a keyring nothing is said at all.
TEST(ApplicationRun, AStartWithoutSoundOrKeyringIsQuiet) {
  testing_support::TempDir dir;
  const std::vector<std::string> no_keyring = {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="};
  std::vector<std::string> no_sound = no_keyring;
  no_sound.insert(no_sound.end(), {"SDL_AUDIODRIVER=alsa", "AUDIODEV=quorvane_no_such_device"});

  const RunResult windowed = run_client({"--frames=3", "--user-dir=" + (dir / "a").string()}, no_sound);
  EXPECT_EQ(windowed.exit_code, 0);
  EXPECT_EQ(windowed.out, "");
  EXPECT_TRUE(windowed.err.starts_with("quorvane: sound is off (")) << windowed.err;
  EXPECT_EQ(std::count(windowed.err.begin(), windowed.err.end(), '\n'), 1) << windowed.err;

  const RunResult headless = run_client({"--headless", "--frames=3", "--user-dir=" + (dir / "b").string()}, no_keyring);
  EXPECT_EQ(headless.exit_code, 0);
  EXPECT_EQ(headless.out, "");
  EXPECT_EQ(headless.err, "");
}

TEST(ApplicationRun, TheWindowOptionSetsTheFrameSizeAndABadOneIsRefused) {
  testing_support::TempDir dir;
  const std::string shot = (dir / "wide.png").string();
  const RunResult r = run_client({"--headless", "--frames=2", "--window=1200x1920", "--safe-area=90,60",
                                  "--user-dir=" + (dir / "u").string(), "--capture=" + shot});
  EXPECT_EQ(r.exit_code, 0);
  auto img = eng::decode_image(eng::read_file(shot).value_or(""));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 1200);
  EXPECT_EQ(img->height, 1920);

  const RunResult bad = run_client({"--headless", "--frames=2", "--window=wide", "--user-dir=" + (dir / "v").string()});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(bad.err.starts_with("quorvane: --window needs")) << bad.err;
}

// A packaged model opened alone on its stage takes the campus's "--shot=" preview: it
// saves its 26th frame, prints the one line and ends the run on its own.
TEST(ApplicationRun, APackagedModelOpenedAloneSavesItsShotAndQuits) {
  for (const char* model : {"scenes/campus/prefabs/BuildingHQ", "scenes/campus/prefabs/RoomICU"}) {
    SCOPED_TRACE(model);
    testing_support::TempDir dir;
    const std::string shot = (dir / "model.png").string();
    const RunResult r = run_client({"--headless", "--user-dir=" + (dir / "u").string(), std::string("--scene=") + model,
                                    "--shot=" + shot});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "SCREENSHOT_SAVED:" + shot + "\n");
    auto img = eng::decode_image(eng::read_file(shot).value_or(""));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 960);
    // The model stands in the middle of the stage: many colours there, not one backdrop.
    std::vector<int> seen;
    for (int y = 380; y < 580; y += 4) {
      for (int x = 170; x < 370; x += 4) {
        const std::uint8_t* px = img->pixel(x, y);
        const int key = (px[0] / 32) * 64 + (px[1] / 32) * 8 + px[2] / 32;
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
      }
    }
    EXPECT_GT(seen.size(), 8u);
  }
}
