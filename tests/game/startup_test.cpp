// Start-up and shutdown: the ways the program begins and ends.

#include <gtest/gtest.h>

#include "game/sim_run.h"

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
  EXPECT_FALSE(fs::exists(r.dir / "SEMUDTS.DTA"));
  EXPECT_GE(r.m->now(), 2 * 1000 * pc98::kMillisecond);  // the farewell ran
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
