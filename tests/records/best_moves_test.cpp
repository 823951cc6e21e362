// Reading and writing the best-moves file in a folder of its own.

#include "game/best_moves.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// Permissions do not bind root: as root, f runs in a child process that has given root up
// for the unprivileged user. Returns what f returned (0 to 95).
int without_privileges(const std::function<int()>& f) {
  if (::geteuid() != 0) return f();
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
    ::_exit(f());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 98;
  return WEXITSTATUS(status);
}

constexpr auto kEveryoneMayEnter = fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec;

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

// Each way a file can be there and not be readable, told apart; none of them blocks (a
// FIFO opened for reading waits for a writer for ever) and none touches the table.
TEST_F(BestMovesFile, ReadOfAFileThatCannotBeReadSaysWhyAndLeavesTheTable) {
  using F = pc98::ReadFailure;
  const struct {
    const char* name;
    void (*make)(const fs::path& file);
    F failure;
  } cases[] = {
      {"missing", [](const fs::path&) {}, F::Missing},
      {"dangling link", [](const fs::path& f) { fs::create_symlink("nothing-here", f); },
       F::Missing},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, F::Folder},
      {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, F::NotRegular},
      {"link to a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
       F::NotRegular},
      {"link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, F::LinkLoop},
      {"no permission",
       [](const fs::path& f) {
         std::ofstream(f) << std::string(20, '1');
         fs::permissions(f, fs::perms::none);
       },
       F::NoPermission},
  };
  fs::permissions(folder_, kEveryoneMayEnter);
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    fs::remove_all(file_);
    t.make(file_);
    const int got = without_privileges([this] {
      Table tesu;
      tesu.fill(1234);
      const F failure = read_best_moves(*storage_, tesu.data());
      return tesu[0] == 1234 && tesu[9] == 1234 ? static_cast<int>(failure) : 90;
    });
    EXPECT_EQ(got, static_cast<int>(t.failure));
  }
}

TEST_F(BestMovesFile, WritesTwentyBytesThatReadBackAsWritten) {
  const struct {
    Table tesu;
    std::string bytes;
  } cases[] = {
      {{7, 60, 0, 31, 99, 1, 10, 0, 0, 16}, "07600031990110000016"},
      // What a damaged file reads as is no count: written as never solved, since by the
      // formula -539 would be written as 0xFB 0x27 and come back as 2021.
      {{-539, -49, -1, 100, 2021, 32767, -32768, 5, 0, 99}, "00000000000000050099"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.bytes);
    ASSERT_TRUE(write_best_moves(*storage_, t.tesu.data()));
    EXPECT_EQ(contents(), t.bytes);
    Table back{};
    ASSERT_EQ(read_best_moves(*storage_, back.data()), kRead);
    EXPECT_EQ(format_best_moves(back.data()), format_best_moves(t.tesu.data()));
  }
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

// The folder takes no temporary file, but the file itself may be written: it is rewritten
// in place (the same file, its tail cut off) rather than not saved at all.
TEST_F(BestMovesFile, WritableFileInAReadOnlyFolderIsRewrittenInPlace) {
  put("16000031000000000000\r\n");
  struct stat before;
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  fs::permissions(folder_, kEveryoneMayEnter & ~(fs::perms::owner_write));
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                             fs::perms::others_write);
  EXPECT_EQ(without_privileges([this] {
              const Table tesu{5};
              return write_best_moves(*storage_, tesu.data()) ? 0 : 1;
            }),
            0);
  EXPECT_EQ(contents(), "05000000000000000000");
  struct stat after;
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
}

// A file the player made read-only is never replaced, not even by root (who could rename
// over it): the save fails and the file keeps its bytes and its mode.
TEST_F(BestMovesFile, ReadOnlyFileStaysUntouched) {
  put("16000031000000000000");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Table tesu{5};
  EXPECT_FALSE(write_best_moves(*storage_, tesu.data()));
  EXPECT_EQ(contents(), "16000031000000000000");
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
}

// A link is followed: the file it leads to (here through two links, one of them
// relative to its own folder) gets the new table, the links stay links, and the temporary
// file was made beside the target.
TEST_F(BestMovesFile, LinkIsFollowedAndItsTargetReplaced) {
  fs::create_directories(folder_ / "saves" / "real");
  std::ofstream(folder_ / "saves" / "real" / "records") << "16000031000000000000";
  fs::create_symlink("real/records", folder_ / "saves" / "link");
  fs::create_symlink("saves/link", file_);
  const Table tesu{5};
  ASSERT_TRUE(write_best_moves(*storage_, tesu.data()));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_TRUE(fs::is_symlink(folder_ / "saves" / "link"));
  EXPECT_EQ(contents(), "05000000000000000000");
  EXPECT_EQ(names(), (std::set<std::string>{kBestMovesFile, "saves"}));
  std::set<std::string> in_real;
  for (const auto& e : fs::directory_iterator(folder_ / "saves" / "real"))
    in_real.insert(e.path().filename());
  EXPECT_EQ(in_real, std::set<std::string>{"records"});
  // A loop of links leads nowhere: nothing is written.
  fs::remove(file_);
  fs::create_symlink(kBestMovesFile, file_);
  EXPECT_FALSE(write_best_moves(*storage_, tesu.data()));
  EXPECT_TRUE(fs::is_symlink(file_));
}

// A write killed between making its temporary file and renaming it leaves that file; the
// next use of the file removes it, whatever process now has the writer's number (none, a
// process born before the write, one born after), but never a file that a writer still
// holds nor a name that only looks like ours.
TEST_F(BestMovesFile, StaleTemporaryFilesAreRemovedAtFirstUse) {
  put(std::string(20, '0'));
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string base = std::string(kBestMovesFile) + ".tmp.";
  const std::vector<std::string> stale = {base + std::to_string(gone) + ".0",
                                          base + "1.3",  // init, alive since before the write
                                          base + std::to_string(::getpid()) + ".0"};
  const std::string held = base + std::to_string(::getpid()) + ".1";
  const std::vector<std::string> not_ours = {base + "notes", base + "12", base + "12.x",
                                             base + "-5.0",
                                             "OTHER.DTA.tmp." + std::to_string(gone) + ".0"};
  for (const auto& name : not_ours) std::ofstream(folder_ / name) << "x";
  for (const auto& name : stale) std::ofstream(folder_ / name) << "16";
  std::ofstream(folder_ / held) << "16";
  const int writing = ::open((folder_ / held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writing, 0);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);  // as a writer at work holds it
  Table tesu{};
  EXPECT_EQ(read_best_moves(*storage_, tesu.data()), kRead);
  ::close(writing);
  std::set<std::string> expected(not_ours.begin(), not_ours.end());
  expected.insert({kBestMovesFile, held});
  EXPECT_EQ(names(), expected);
}

// A save keeps, stage by stage, the fewer valid count of the file's and the game's: the
// game's own table when nobody else saved, another game's records beside it when one did.
TEST(MergedBestMoves, KeepsTheFewerValidCountOfEachStage) {
  const struct {
    const char* name;
    const char* file;  // nullptr: missing
    Table ours;
    const char* saved;
  } cases[] = {
      {"nobody else saved", "16000000000000000000", {16, 0, 0}, "16000000000000000000"},
      {"another game's stage kept", "00200000000000000000", {16, 0, 0}, "16200000000000000000"},
      {"the fewer of two solves", "14200000000000000000", {16, 25, 0}, "14200000000000000000"},
      {"ours fewer", "18300000000000000000", {16, 25, 0}, "16250000000000000000"},
      {"a damaged count is no count", "-1&&00000000000000", {16, 0, 0}, "16000000000000000000"},
      {"a damaged count of ours", "00000000000000000000", {-539, 0, 0}, "00000000000000000000"},
      {"the file gone", nullptr, {16, 0, 0}, "16000000000000000000"},
      {"a short file", "0012", {16, 0, 0}, "16120000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pc98::StoredFile now;
    if (c.file == nullptr) {
      now.failure = pc98::ReadFailure::Missing;
    } else {
      now.bytes.assign(c.file, c.file + std::strlen(c.file));
    }
    const auto saved = merged_best_moves(now, c.ours.data());
    EXPECT_EQ(std::string(saved.begin(), saved.end()), c.saved);
  }
}

// Two processes saving at once, many times over: every update holds the lock from its read
// to its rename, so none is lost (without the lock most of them are).
TEST_F(BestMovesFile, UpdatesFromTwoProcessesAtOnceLoseNothing) {
  put("0");
  constexpr int kEach = 150;
  auto bump = [this] {
    host::PosixStorage storage(folder_.string());
    for (int i = 0; i < kEach; ++i) {
      const bool ok = storage.update(kBestMovesFile, 32, [](const pc98::StoredFile& now) {
        const std::string text(now.bytes.begin(), now.bytes.end());
        const std::string next = std::to_string(std::stoi(text) + 1);
        return std::vector<std::uint8_t>(next.begin(), next.end());
      });
      if (!ok) return 1;
    }
    return 0;
  };
  std::vector<pid_t> children;
  for (int c = 0; c < 2; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(bump());
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(contents(), std::to_string(2 * kEach));
  EXPECT_EQ(names(), std::set<std::string>{kBestMovesFile});
}

// Game A stops at its first look at a file not there yet (the read before a fresh file, or
// the read under a save's lock) while game B, another process, saves; A goes on once B is
// done or after a second. Holding the lock, A keeps B waiting that second, and B then
// merges with A's file; without it B writes at once and A's write takes B's record away.
class PausingStorage final : public pc98::Storage {
 public:
  PausingStorage(const std::string& folder, std::function<void()> other)
      : inner_(folder), other_(std::move(other)) {}
  pc98::StoredFile read(std::string_view name, std::size_t limit) override {
    pc98::StoredFile file = inner_.read(name, limit);
    pause();
    return file;
  }
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
    return inner_.replace(name, bytes);
  }
  bool update(std::string_view name, std::size_t limit, const Merge& merge) override {
    return inner_.update(name, limit, [&](const pc98::StoredFile& now) {
      pause();
      return merge(now);
    });
  }

 private:
  void pause() {
    if (std::exchange(paused_, true)) return;
    other_();
  }
  host::PosixStorage inner_;
  std::function<void()> other_;
  bool paused_ = false;
};

TEST_F(BestMovesFile, TwoGamesMakingTheFileAtOnceKeepBothRecords) {
  using Save = std::function<bool(pc98::Storage&)>;
  auto solve = [](int stage, std::int16_t moves) -> Save {
    return [=](pc98::Storage& storage) {
      Table tesu{};
      tesu[static_cast<std::size_t>(stage)] = moves;
      return save_best_moves(storage, kBestMovesFile, tesu.data());
    };
  };
  const Save start = [](pc98::Storage& storage) {
    return start_best_moves(storage, kBestMovesFile);
  };
  const struct {
    const char* name;
    Save a, b;
    const char* saved;
  } cases[] = {
      {"two stages of a pack", solve(0, 16), solve(1, 20), "16200000000000000000"},
      {"one stage, the fewer last", solve(0, 17), solve(0, 16), "16000000000000000000"},
      {"one stage, the fewer first", solve(0, 16), solve(0, 17), "16000000000000000000"},
      {"a pack's fresh file", start, solve(1, 20), "00200000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file_);
    pid_t b = -1;
    auto run_b = [&] {
      int done[2];
      ASSERT_EQ(::pipe(done), 0);
      b = ::fork();
      ASSERT_GE(b, 0);
      if (b == 0) {
        // A second game shares none of A's open files, and so none of its locks.
        for (int fd = 3; fd < 1024; ++fd) {
          if (fd != done[1]) ::close(fd);
        }
        host::PosixStorage storage(folder_.string());
        const bool ok = c.b(storage);
        ::signal(SIGPIPE, SIG_IGN);  // A may have stopped listening
        [[maybe_unused]] const ssize_t told = ::write(done[1], "!", 1);
        ::_exit(ok ? 0 : 1);
      }
      ::close(done[1]);
      pollfd finished{done[0], POLLIN, 0};
      ::poll(&finished, 1, 1000);
      ::close(done[0]);
    };
    PausingStorage a(folder_.string(), run_b);
    EXPECT_TRUE(c.a(a));
    ASSERT_GT(b, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contents(), c.saved);
  }
}

}  // namespace
}  // namespace torikago::game
