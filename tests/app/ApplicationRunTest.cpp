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

#include <chrono>
#include <string>
#include <vector>

namespace {

struct RunResult {
  int exit_code = -1;
  std::string out;
};

// Runs the client with `args`, reading its standard output; killed after 30 s.
RunResult run_client(const std::vector<std::string>& args) {
  RunResult result;
  int out[2];
  if (pipe(out) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QV_CLIENT_BINARY));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(QV_CLIENT_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd p{out[0], POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline && poll(&p, 1, 1000) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    char buf[512];
    const auto n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    result.out.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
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
