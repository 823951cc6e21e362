// Completion: the verdict's message, the fanfare, the best-count rule and the records file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "game/sim_run.h"
#include "pc98/game_files.h"
#include "pc98/storage_memory.h"
#include "sound/fanfare.h"

namespace torikago::game::testing {
namespace {

constexpr const char* kOver = "もっと少ない手数でできる！";
constexpr const char* kWithin = "やったね,上出来だ！";

struct SolveCase {
  const char* name;
  const char* records;   // before the solve
  const char* solution;  // stage 0
  const char* message;
  const char* after;  // the records file after the solve
};

const SolveCase kSolves[] = {
    {"FirstSolveOverTargetCounts", kFreshRecords, kStage0In20, kOver, "20000000000000000000"},
    {"ShorterSolveImproves", "20000000000000000000", kStage0In18, kOver, "18000000000000000000"},
    {"LongerSolveKeepsTheBest", "18000000000000000000", kStage0In25, kOver, "18000000000000000000"},
    {"EqualSolveKeepsTheBest", "18000000000000000000", kStage0In18, kOver, "18000000000000000000"},
    // Rewritten although unchanged: the text editor's line end is gone.
    {"FileRewrittenWhenUnchanged", "16000000000000000000\r\n", kStage0In20, kOver,
     "16000000000000000000"},
    {"WithinTargetFirstSolve", kFreshRecords, kStage0In16, kWithin, "16000000000000000000"},
    // Two moves made and taken back inside the 16-move solve count for nothing.
    {"TakenBackMovesDoNotCount", kFreshRecords, "8642bb84262428486868", kWithin,
     "16000000000000000000"},
    {"WithinTargetNotImproving", "10000000000000000000", kStage0In16, kWithin,
     "10000000000000000000"},
    // A damaged file: a count below 1 is replaced by any solve ("0/" reads -1), and what is
    // no count is written as never solved, so it does not spread (an empty file reads -539
    // for every stage, which the formula would write back as bytes reading 2021).
    {"NegativeCountIsReplaced", "0/000000000000000000", kStage0In20, kOver, "20000000000000000000"},
    {"EmptyFileDoesNotSpread", "", kStage0In20, kOver, "20000000000000000000"},
    {"OversizedCountIsWrittenAsNeverSolved",
     "00\xFB\x27"
     "0000000000000000",
     kStage0In20, kOver, "20000000000000000000"},
};

void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << c.name;
}

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, TellsTheVerdictAndKeepsTheFewestMoves) {
  const SolveCase& c = GetParam();
  SimRun r(c.records);
  r.run(std::string("0") + c.solution + "x");
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(count(r.console(), std::string("\x1b[14;55H") + c.message), 1);
  EXPECT_EQ(count(r.console(), "\x1b[15;62Hﾒﾆｭｰに戻ります"), 1);
  EXPECT_EQ(count(r.console(), "\x1b[16;62H何かキーを押してね"), 1);
  EXPECT_EQ(r.records(), c.after);
  // The key ended the stage: the menu is back, and the file holds only the table.
  EXPECT_EQ(count(r.console(), "０番から９番までの画面があります"), 2);
  for (const auto& entry : fs::directory_iterator(r.dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "SEMUDTE.DTA" || name == "SEMUDTS.DTA") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Records, Solve, ::testing::ValuesIn(kSolves),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(WithinTarget, OneClickThenTheFanfareThenTheUpdatedMenu) {
  SimRun r;
  r.run(stage0_play(kStage0In16, "x"));
  ASSERT_TRUE(r.stopped_waiting());
  const auto& e = r.beeps();
  std::size_t click = e.size();
  int clicks = 0;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].on && e[i].hz == 2000) {
      ++clicks;
      click = i;
    }
  }
  ASSERT_EQ(clicks, 1);
  ASSERT_LT(click + 1, e.size());
  EXPECT_FALSE(e[click + 1].on);
  EXPECT_EQ(e[click + 1].t, e[click].t);
  EXPECT_GE(e[click].t, r.time_of(kWithin));
  // After the click only the fanfare sounds: no music step is left to run.
  std::vector<unsigned> after;
  for (std::size_t i = click + 1; i < e.size(); ++i) {
    if (e[i].on) after.push_back(e[i].hz);
  }
  ASSERT_EQ(after.size(), static_cast<std::size_t>(sound::kFanfareNotes));
  for (int i = 0; i < sound::kFanfareNotes; ++i) EXPECT_EQ(after[i], sound::kFanfare[i].hz) << i;
  EXPECT_LE(e.back().t, r.time_of("ﾒﾆｭｰに戻ります"));
  EXPECT_GE(r.time_of("ﾒﾆｭｰに戻ります") - e[click].t, 6600 * pc98::kMillisecond);

  EXPECT_EQ(r.row(19), "あなたの最短手数     16  **  **  **  **  **  **  **  **  **");
  EXPECT_EQ(r.row(20), "ＳＣＯＲＥ          100   0   0   0   0   0   0   0   0   0 合計  100点");
  EXPECT_EQ(r.row(22), std::string(61, ' ') + "まだまだだね");
}

TEST(TypeAhead, AKeyTypedDuringTheFanfareEndsTheKeyWaitAtOnce) {
  SimRun first;
  first.run(stage0_play(kStage0In16));
  ASSERT_TRUE(first.stopped_waiting());
  const pc98::Micros solved = first.time_of(kWithin);
  ASSERT_GT(solved, 0);

  SimRun r;
  const long long key_ms = solved / pc98::kMillisecond + 2000;  // inside the 6.6 s fanfare
  r.run(stage0_play(kStage0In16, "<wait " + std::to_string(key_ms) + ">x"));
  ASSERT_TRUE(r.stopped_waiting());
  const pc98::Micros prompt = r.time_of("何かキーを押してね");
  const pc98::Micros menu = r.time_of("０番から９番までの画面があります", prompt);
  ASSERT_GT(prompt, key_ms * pc98::kMillisecond);
  ASSERT_GT(menu, 0);
  EXPECT_LT(menu - prompt, 50 * pc98::kMillisecond);
}

// A folder in which no file can be made, also for root; cleared again at the end.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const fs::path& dir) : dir_(dir) {
    ::chmod(dir.c_str(), 0555);
    if (::geteuid() == 0) set_immutable(true);
  }
  ~UnwritableFolder() {
    set_immutable(false);
    ::chmod(dir_.c_str(), 0755);
  }
  bool works() const {
    const fs::path probe = dir_ / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  void set_immutable(bool on) {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  fs::path dir_;
};

TEST(RecordsFile, UnwritableAfterASolveIsReportedAndPlayGoesOn) {
  SimRun r;
  // A read-only file in a folder that takes no new file: neither a rename nor a rewrite
  // in place may change it.
  ASSERT_EQ(::chmod((r.dir / pc98::kBestMovesFile).c_str(), 0444), 0);
  UnwritableFolder folder(r.dir);
  if (!folder.works()) GTEST_SKIP() << "this file system lets every file be made";
  r.run(stage0_play(kStage0In16, "x"));
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(count(r.console(), "\x1b[17;55H記録を保存できませんでした"), 1);
  EXPECT_EQ(count(r.console(), "何かキーを押してね"), 1);
  EXPECT_EQ(r.records(), kFreshRecords);
  // The menu reads the old file again: the solve is not shown.
  EXPECT_EQ(r.row(19), "あなたの最短手数     **  **  **  **  **  **  **  **  **  **");
}

// The records reach the host only through its storage: one whole replace per solve (where
// a browser persists them), and a refused replace is the failed save the player is told of.
TEST(RecordsFile, ASolveReplacesTheStoredTableOnceThroughTheHost) {
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "accepted");
    SimRun r;
    pc98::MemoryStorage storage;
    storage.put(pc98::kPictureFile, read_file(r.dir / pc98::kPictureFile));
    storage.put(pc98::kBestMovesFile, kFreshRecords);
    storage.refuse_replace = refuse;
    sim::SimOptions options;
    options.storage = &storage;
    r.run(stage0_play(kStage0In16, "x"), options);
    ASSERT_TRUE(r.stopped_waiting());
    EXPECT_EQ(storage.replaces, refuse ? 0 : 1);
    EXPECT_EQ(storage.get(pc98::kBestMovesFile), refuse ? kFreshRecords : "16000000000000000000");
    EXPECT_EQ(count(r.console(), "記録を保存できませんでした"), refuse ? 1 : 0);
    EXPECT_EQ(r.records(), kFreshRecords);  // the folder's file was never used
  }
}

// Another game in the same folder saves stage 1 between this game's menu and its solve of
// stage 0: the save keeps both records (the original kept only its own table).
TEST(RecordsFile, AnotherGamesSaveInBetweenIsKept) {
  SimRun r;
  class OtherGameSavesFirst final : public pc98::Storage {
   public:
    pc98::StoredFile read(std::string_view name, std::size_t limit) override {
      return memory.read(name, limit);
    }
    bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
      return memory.replace(name, bytes);
    }
    bool update(std::string_view name, std::size_t limit, const Merge& merge) override {
      memory.put(pc98::kBestMovesFile, "00200000000000000000");
      return Storage::update(name, limit, merge);
    }
    pc98::MemoryStorage memory;
  } storage;
  storage.memory.put(pc98::kPictureFile, read_file(r.dir / pc98::kPictureFile));
  storage.memory.put(pc98::kBestMovesFile, kFreshRecords);
  sim::SimOptions options;
  options.storage = &storage;
  r.run(stage0_play(kStage0In16, "x"), options);
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(storage.memory.get(pc98::kBestMovesFile), "16200000000000000000");
  EXPECT_EQ(text_row(*r.m, 19), "あなたの最短手数     16  20  **  **  **  **  **  **  **  **");
}

}  // namespace
}  // namespace torikago::game::testing
