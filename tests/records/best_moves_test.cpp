// Reading and writing the best-moves file in a folder of its own.

#include "game/best_moves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "host/posix/posix_storage.h"

namespace torikago::game {
namespace {

namespace fs = std::filesystem;
using Table = std::array<std::int16_t, 10>;

class BestMovesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "best-moves-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = (folder_ / kBestMovesFile).string();
    storage_ = std::make_unique<host::PosixStorage>(folder_.string());
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  void put(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string contents() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.insert(e.path().filename());
    return out;
  }

  fs::path folder_;
  std::string file_;
  std::unique_ptr<host::PosixStorage> storage_;
};

constexpr auto kRead = pc98::ReadFailure::None;

TEST_F(BestMovesFile, ReadsTwoDigitsPerStageWithoutChecking) {
  const std::string zeros(20, '0');
  const struct {
    const char* name;
    std::string bytes;
    Table tesu;
  } cases[] = {
      {"fresh file", zeros, {}},
      {"leading zero and two digits", "0760" + std::string(16, '0'), {7, 60}},
      {"two stages solved", "16000031000000000000", {16, 0, 0, 31}},
      {"line end after the twenty bytes", zeros + "\r\n", {}},
      {"pair 9 missing", std::string(18, '0'), {0, 0, 0, 0, 0, 0, 0, 0, 0, -539}},
      {"units digit 9 missing", std::string(19, '0'), {0, 0, 0, 0, 0, 0, 0, 0, 0, -49}},
      {"non-digits that compute to 0", "1&" + std::string(18, '0'), {0}},
      {"bytes of a negative count", "\xFB\x27" + std::string(18, '0'), {2021}},
      {"empty file", "", {-539, -539, -539, -539, -539, -539, -539, -539, -539, -539}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    put(t.bytes);
    Table tesu;
    tesu.fill(1234);
    EXPECT_EQ(read_best_moves(*storage_, tesu.data()), kRead);
    EXPECT_EQ(tesu, t.tesu);
  }
}

TEST_F(BestMovesFile, ReadOfAFileThatCannotBeOpenedLeavesTheTable) {
  const struct {
    const char* name;
    void (*make)(const std::string& file);
    pc98::ReadFailure failure;
  } cases[] = {
      {"missing", [](const std::string&) {}, pc98::ReadFailure::Missing},
      {"a folder", [](const std::string& file) { fs::create_directory(file); },
       pc98::ReadFailure::Folder},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    fs::remove_all(file_);
    t.make(file_);
    Table tesu;
    tesu.fill(1234);
    const Table before = tesu;
    EXPECT_EQ(read_best_moves(*storage_, tesu.data()), t.failure);
    EXPECT_EQ(tesu, before);
  }
}

TEST_F(BestMovesFile, WritesTwentyBytesThatReadBack) {
  const struct {
    Table tesu;
    std::string bytes;
  } cases[] = {
      {{7, 60, 0, 31, 99, 1, 10, 0, 0, 16}, "07600031990110000016"},
      {{-539}, std::string("\xFB\x27") + std::string(18, '0')},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.bytes);
    ASSERT_TRUE(write_best_moves(*storage_, t.tesu.data()));
    EXPECT_EQ(contents(), t.bytes);
  }
  // The negative count comes back as the number its two bytes spell.
  Table back{};
  ASSERT_EQ(read_best_moves(*storage_, back.data()), kRead);
  EXPECT_EQ(back[0], 2021);
}

TEST_F(BestMovesFile, EveryCountUpToNinetyNineSurvivesTheRoundTrip) {
  for (int first = 0; first < 100; first += 10) {
    Table tesu;
    for (int i = 0; i < 10; ++i) tesu[i] = static_cast<std::int16_t>(first + i);
    ASSERT_TRUE(write_best_moves(*storage_, tesu.data()));
    Table back{};
    ASSERT_EQ(read_best_moves(*storage_, back.data()), kRead);
    EXPECT_EQ(back, tesu);
  }
}

TEST_F(BestMovesFile, WriteReplacesTheWholeFileAndKeepsItsPermissions) {
  put(std::string(20, '0') + "\r\n and more text left by an editor");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const Table tesu{16};
  ASSERT_TRUE(write_best_moves(*storage_, tesu.data()));
  EXPECT_EQ(contents(), "16" + std::string(18, '0'));
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
}

TEST_F(BestMovesFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
  const Table tesu{16};
  // The folder does not exist: nothing can be created at all.
  host::PosixStorage nowhere((folder_ / "missing").string());
  EXPECT_FALSE(write_best_moves(nowhere, tesu.data()));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  // The target is a folder: the new bytes are written but cannot take its place.
  fs::create_directory(file_);
  std::ofstream(fs::path(file_) / "keep") << "x";
  EXPECT_FALSE(write_best_moves(*storage_, tesu.data()));
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
  EXPECT_TRUE(fs::exists(fs::path(file_) / "keep"));
}

// Permissions do not bind root: as root the write is made by a child process that has
// given root up for the unprivileged user. Returns 1 if the write succeeded, -1 if not.
int write_without_privileges(host::PosixStorage& storage, const Table& tesu) {
  if (::geteuid() != 0) return write_best_moves(storage, tesu.data()) ? 1 : -1;
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
    ::_exit(write_best_moves(storage, tesu.data()) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 98;
  return WEXITSTATUS(status) == 1 ? -1 : WEXITSTATUS(status) == 0 ? 1 : WEXITSTATUS(status);
}

TEST_F(BestMovesFile, FailedWriteInAReadOnlyFolder) {
  put("16000031000000000000");
  const auto read_only = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(folder_, read_only);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                             fs::perms::others_write);
  const Table tesu{5};
  EXPECT_EQ(write_without_privileges(*storage_, tesu), -1);
  EXPECT_EQ(contents(), "16000031000000000000");
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
}

}  // namespace
}  // namespace torikago::game
