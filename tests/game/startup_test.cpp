// Start-up and shutdown: the ways the program begins and ends.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/sim_run.h"
#include "pc98/game_files.h"
#include "pc98/storage_memory.h"

namespace torikago::game::testing {
namespace {

constexpr const char* kMenuHeading = "０番から９番までの画面があります";

// Both cases of Q leave the first menu for the farewell and a normal end.
class QuitAtMenu : public ::testing::TestWithParam<const char*> {};

TEST_P(QuitAtMenu, ShowsTheFarewellAndEnds) {
  SimRun r;
  r.run(GetParam());
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(count(r.console(), kMenuHeading), 1);
  EXPECT_FALSE(r.host->display_open());
  // The farewell's two one-second stands are the only long waits after the menu.
  EXPECT_GE(r.m->now(), 2 * 1000 * pc98::kMillisecond);
  EXPECT_TRUE(r.beeps().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitAtMenu, ::testing::Values("Q", "q"));

TEST(StartUp, MissingPictureFileWarnsOnceAndEndsWithoutMenu) {
  SimRun r(kFreshRecords, /*pictures=*/false);
  r.run("x");
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(r.console(), "ファイル：SEMUDTE.DTAが見つかりません"), 1);
  EXPECT_EQ(count(r.console(), kMenuHeading), 0);
  EXPECT_FALSE(r.host->display_open());
}

TEST(StartUp, MissingRecordsFileWarnsUnderTheHeadingsThenSaysFarewell) {
  SimRun r(std::nullopt);
  r.run("x");
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.status, 0);
  // The warning stands below the headings, which nothing has cleared.
  EXPECT_EQ(r.row(10), kMenuHeading);
  EXPECT_EQ(r.row(20), "ファイル：SEMUDTS.DTAが見つかりません");
  EXPECT_EQ(r.row(21), "何かキーを押して下さい。");
  EXPECT_EQ(count(r.console(), "ＳＣＯＲＥ"), 0);
  EXPECT_FALSE(fs::exists(r.dir / pc98::kBestMovesFile));
  EXPECT_GE(r.m->now(), 2 * 1000 * pc98::kMillisecond);  // the farewell ran
}

// A file that is there but cannot be read is named as such with its cause; "not found" is
// only for a missing one. Each file then takes its own way out, as a missing one does.
struct Unreadable {
  const char* name;
  pc98::ReadFailure failure;
  const char* cause;
};

const Unreadable kUnreadable[] = {
    {"Folder", pc98::ReadFailure::Folder, "フォルダです"},
    {"NotRegular", pc98::ReadFailure::NotRegular, "普通のファイルではありません"},
    {"NoPermission", pc98::ReadFailure::NoPermission, "読む許可がありません"},
    {"LinkLoop", pc98::ReadFailure::LinkLoop, "リンクが循環しています"},
    {"ReadError", pc98::ReadFailure::ReadError, "読み込みに失敗しました"},
};

class UnreadableFile : public ::testing::TestWithParam<Unreadable> {
 protected:
  // The run's files in memory, with name failing to read.
  void run_with_failing(const char* name) {
    storage.put(pc98::kPictureFile, read_file(r.dir / pc98::kPictureFile));
    storage.put(pc98::kBestMovesFile, kFreshRecords);
    storage.read_failures[name] = GetParam().failure;
    sim::SimOptions options;
    options.storage = &storage;
    r.run("x", options);
    ASSERT_TRUE(r.ended());
  }
  std::string warning(const char* name) const {
    return std::string("ファイル：") + name + "が読めません（" + GetParam().cause + "）";
  }

  SimRun r;
  pc98::MemoryStorage storage;
};

TEST_P(UnreadableFile, PictureFileIsNamedWithItsCauseAndEndsTheStart) {
  run_with_failing(pc98::kPictureFile);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.row(2), warning("SEMUDTE.DTA"));
  EXPECT_EQ(r.row(3), "何かキーを押して下さい。");
  EXPECT_EQ(count(r.console(), "見つかりません"), 0);
  EXPECT_EQ(count(r.console(), kMenuHeading), 0);
}

TEST_P(UnreadableFile, RecordsFileIsNamedWithItsCauseUnderTheHeadings) {
  run_with_failing(pc98::kBestMovesFile);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.row(10), kMenuHeading);
  EXPECT_EQ(r.row(20), warning("SEMUDTS.DTA"));
  EXPECT_EQ(r.row(21), "何かキーを押して下さい。");
  EXPECT_EQ(count(r.console(), "見つかりません"), 0);
  EXPECT_EQ(count(r.console(), "ＳＣＯＲＥ"), 0);
  EXPECT_EQ(storage.replaces, 0);
  EXPECT_GE(r.m->now(), 2 * 1000 * pc98::kMillisecond);  // the farewell ran
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadableFile, ::testing::ValuesIn(kUnreadable),
                         [](const auto& run) { return std::string(run.param.name); });

// The same on real files: a FIFO in place of either file once hung the game in its open,
// and a folder named like the picture file was "too short".
TEST(StartUp, FifoOrFolderInPlaceOfAFileIsRefusedWithoutBlocking) {
  const struct {
    const char* file;
    bool fifo;
    const char* warning;
    int row;
  } cases[] = {
      {"SEMUDTE.DTA", true, "ファイル：SEMUDTE.DTAが読めません（普通のファイルではありません）", 2},
      {"SEMUDTS.DTA", true, "ファイル：SEMUDTS.DTAが読めません（普通のファイルではありません）",
       20},
      {"SEMUDTE.DTA", false, "ファイル：SEMUDTE.DTAが読めません（フォルダです）", 2},
      {"SEMUDTS.DTA", false, "ファイル：SEMUDTS.DTAが読めません（フォルダです）", 20},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.warning);
    SimRun r;
    fs::remove(r.dir / t.file);
    if (t.fifo) {
      ASSERT_EQ(::mkfifo((r.dir / t.file).c_str(), 0644), 0);
    } else {
      fs::create_directory(r.dir / t.file);
    }
    r.run("x");
    ASSERT_TRUE(r.ended());
    EXPECT_EQ(r.row(t.row), t.warning);
  }
}

TEST(StartUp, DisplayThatWillNotOpenIsReportedWithTheHostsReason) {
  SimRun r;
  sim::SimOptions options;
  options.display_failure = "no screen here";
  r.run("x", options);
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.row(1), "グラフィックの初期化ができませんでした。");
  EXPECT_EQ(r.row(2), "no screen here");
  EXPECT_EQ(r.row(3), "何かキーを押して下さい。");
  EXPECT_EQ(count(r.console(), kMenuHeading), 0);
}

TEST(MenuLoop, TenStagesInARowShowTheMenuElevenTimes) {
  SimRun r;
  r.run("0m1m2m3m4m5m6m7m8m9mq");
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(count(r.console(), kMenuHeading), 11);
  for (char stage = '0'; stage <= '9'; ++stage) {
    EXPECT_EQ(count(r.console(), std::string("画面Ｎｏ.") + stage + "\x1b"), 1) << stage;
  }
}

TEST(Unwinding, StopInsideAStageLeavesNoToneAndNoMusicPending) {
  SimRun r;
  // Stops while the first note sounds: the script has nothing more to type.
  r.run("0<wait 1250>x");
  ASSERT_TRUE(r.stopped_waiting());
  ASSERT_FALSE(r.beeps().empty());
  EXPECT_FALSE(r.m->beeper.is_on());
  EXPECT_FALSE(r.m->timer().pending && r.m->timer().callback);
}

}  // namespace
}  // namespace torikago::game::testing
