/*
 * Checks the file layer against real temporary folders: user files that are written and replaced,
 * bundled resources that mounted packs can override, and SHA-256 of files. Each test makes its own
 * folder and hands it, or a folder inside it, to the class under test, so no test depends on files
 * of another. Failures show up as false or an empty optional, which is why reads go through
 * value_or before they are compared. One test also changes process-wide limits and signal handling
 * and has to put both back.
 */
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/Sha256.hpp"
#include "engine/platform/UserFiles.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/ZipWriter.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(UserFiles, WritesReplaceAtomicallyAndLeaveNoTemporaries) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  EXPECT_FALSE(files.exists("client_config.json"));
  EXPECT_FALSE(files.read_text("client_config.json"));
  ASSERT_TRUE(files.write_text("client_config.json", "first"));
  ASSERT_TRUE(files.write_text("client_config.json", "second, longer text"));
  EXPECT_EQ(files.read_text("client_config.json").value_or(""), "second, longer text");
  ASSERT_TRUE(files.make_dirs("ota/nested"));
  ASSERT_TRUE(files.write_text("ota/state.json", "{}"));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // the file and the folder, no temporary left behind
  EXPECT_TRUE(files.remove("ota/state.json"));
  EXPECT_FALSE(files.exists("ota/state.json"));
  // Removing a file that is already gone reports false, so the result tells whether something was
  // deleted.
  EXPECT_FALSE(files.remove("ota/state.json"));
}

TEST(UserFiles, OwnerOnlyFilesAreCreatedWithoutGroupOrOtherAccess) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  ASSERT_TRUE(files.write_text("session.json", "{}", eng::FileAccess::OwnerOnly));
  struct stat st {};
  ASSERT_EQ(::stat(files.full_path("session.json").c_str(), &st), 0);
  // The mask drops the file type bits. A usual umask such as 022 would leave a plain 0666 file at
  // 0644, so 0600 has to be asked for.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(UserFiles, FailedWriteKeepsTheOldFile) {
  // Two ways a write fails: a folder that cannot take new files (root ignores that), and
  // a file size limit hit halfway through the text (which holds for root too).
  struct Case {
    const char* name;
    bool read_only_folder;
  } cases[] = {{"read-only folder", true}, {"size limit", false}};
  for (const Case& c : cases) {
    // Running as root would let the write succeed in the read-only folder, so that case proves
    // nothing there.
    if (c.read_only_folder && ::geteuid() == 0) continue;
    TempDir dir;
    eng::UserFiles files(dir.path());
    ASSERT_TRUE(files.write_text("a.txt", "old"));
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // The default action of SIGXFSZ ends the process. Ignored, the oversized write fails with an
    // error that write_text can report.
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.read_only_folder) {
      fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    } else {
      // Just the soft limit drops; the hard limit stays, so an unprivileged process may raise the
      // soft one again.
      rlimit small = saved;
      // Four bytes let the 22-byte text start but not finish, while the 3-byte "old" is already on
      // disk.
      small.rlim_cur = 4;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const bool wrote = files.write_text("a.txt", "a much longer new text");
    // Permissions, limit and handler are restored before the checks, since the limit holds for the
    // whole process and would also cut off other files it writes.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(wrote) << c.name;
    EXPECT_EQ(files.read_text("a.txt").value_or(""), "old") << c.name;
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, 1) << c.name;  // no temporary left behind
  }
}

TEST(ResourceFs, PackFilesWinUntilUnmounted) {
  TempDir dir;
  fs::create_directories(dir / "assets/i18n");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before anything reads it.
  std::ofstream(dir / "assets/i18n/table.json") << "base";
  std::ofstream(dir / "assets/only_base.txt") << "kept";
  const fs::path pack = dir / "patch.pck";
  testing_support::write_zip(pack, {{"assets/i18n/table.json", "from pack"},
                                    {"assets/new.txt", "new"}});

  eng::ResourceFs res(dir / "assets");
  ASSERT_TRUE(res.ok());
  // The root is the assets folder itself, yet names still start with "assets/": the prefix stands
  // for the root and is not a subfolder of it.
  EXPECT_EQ(res.read("assets/i18n/table.json").value_or(""), "base");
  EXPECT_FALSE(res.exists("assets/new.txt"));

  ASSERT_TRUE(res.mount_pack(pack));
  EXPECT_TRUE(res.is_mounted(pack));
  EXPECT_EQ(res.read("assets/i18n/table.json").value_or(""), "from pack");
  EXPECT_EQ(res.read("res://assets/new.txt").value_or(""), "new");
  // A mounted pack hides just the names it contains; others still come from the folder.
  EXPECT_EQ(res.read("assets/only_base.txt").value_or(""), "kept");

  ASSERT_TRUE(res.unmount_pack(pack));
  EXPECT_EQ(res.read("assets/i18n/table.json").value_or(""), "base");
  EXPECT_FALSE(res.exists("assets/new.txt"));
  EXPECT_FALSE(res.read("assets/missing.txt"));
}

TEST(ResourceFs, ReadsAreBoundedAndThePackagedCopyStaysReachable) {
  TempDir dir;
  fs::create_directories(dir / "assets/i18n");
  std::ofstream(dir / "assets/i18n/table.json") << "base";
  std::ofstream(dir / "secret.txt") << "outside";
  const fs::path bomb = dir / "bomb.pck";
  // 2 MB of zeros deflate to a few kilobytes; the entry says how long it is.
  testing_support::write_zero_bomb_zip(bomb, "assets/i18n/table.json", 2u * 1024u * 1024u);
  // The pack stays under 16 KiB although its entry unpacks to 2 MiB, so the size of the pack file
  // says nothing about the size of a read.
  ASSERT_LT(fs::file_size(bomb), 16u * 1024u);

  eng::ResourceFs res(dir / "assets");
  ASSERT_TRUE(res.mount_pack(bomb));
  EXPECT_FALSE(res.read("assets/i18n/table.json", 1024 * 1024)) << "longer than the limit: not read";
  EXPECT_EQ(res.read("assets/i18n/table.json").value_or("").size(), 2u * 1024u * 1024u);
  // The pack is still mounted and holds the same name, yet read_packaged goes past it to the
  // folder.
  EXPECT_EQ(res.read_packaged("assets/i18n/table.json").value_or(""), "base");
  EXPECT_FALSE(res.read_packaged("assets/i18n/table.json", 3));
  // The path leads to a file that does exist beside the root, so the refusal comes from the ".."
  // and not from a missing file.
  EXPECT_FALSE(res.read_packaged("assets/../secret.txt"));
  EXPECT_FALSE(res.read_packaged("i18n/table.json"));
}

TEST(ResourceFs, BrokenPackIsRefused) {
  TempDir dir;
  std::ofstream(dir / "broken.pck") << "this is not a zip archive";
  eng::ResourceFs res(dir.path());
  EXPECT_FALSE(res.mount_pack(dir / "broken.pck"));
  EXPECT_FALSE(res.mount_pack(dir / "absent.pck"));
}

TEST(Sha256, KnownVectors) {
  TempDir dir;
  struct Case {
    std::string data;
    const char* hex;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"The quick brown fox jumps over the lazy dog",
       "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
      {std::string(200000, 'a'), nullptr},  // several 64 KiB blocks
  };
  for (const auto& c : cases) {
    const fs::path p = dir / "f.bin";
    // Opening truncates the file, so the cases can share one path.
    std::ofstream(p, std::ios::binary) << c.data;
    if (c.hex) {
      EXPECT_EQ(eng::sha256_file_hex(p).value_or(""), c.hex);
    }
    EXPECT_EQ(eng::sha256_file_hex(p).value_or(""), eng::sha256_hex(c.data));
  }
  // A missing file gives no digest, which keeps it apart from an empty file.
  EXPECT_FALSE(eng::sha256_file_hex(dir / "absent"));
}
