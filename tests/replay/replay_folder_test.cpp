// The desktop's kept plays: names that sort by date and say stage and moves; per stage
// the last play and at most ten records, the oldest dropped; other stages untouched.

#include "sources/replay_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

namespace torikago::apps {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ReplayFolder, KeepsTheLastPlayAndTenRecordsAStage) {
  torikago::testing::TempFolder t("replays");
  const fs::path folder = t.path() / "replays";
  // 2026-12-21 12:00:00 UTC and a minute more each play.
  const auto start = std::chrono::system_clock::from_time_t(1798459200);
  game::FinishedPlay play;
  for (int i = 0; i < 14; ++i) {
    play.moves = 30 - i;
    play.replay = "play " + std::to_string(i);
    const bool record = i % 2 == 0 || i > 8;
    ASSERT_EQ(keep_play(folder, play, "stage3", record, start + std::chrono::minutes(i)), "");
  }
  ASSERT_EQ(keep_play(folder, play, "stage4", false, start), "");
  const std::vector<std::string> kept = names(folder);
  // Records: plays 0 2 4 6 8 9 10 11 12 13, ten in all; the last play is 7.
  std::vector<std::string> records, last, other;
  for (const std::string& n : kept) {
    (n.find("-stage4-") != std::string::npos ? other
     : n.ends_with("-record.replay")         ? records
                                             : last)
        .push_back(n);
  }
  EXPECT_EQ(records.size(), 10u);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_TRUE(last[0].ends_with("-stage3-23moves-last.replay")) << last[0];
  EXPECT_EQ(torikago::testing::read_file(folder / last[0]), "play 7");
  EXPECT_TRUE(records.front().ends_with("-stage3-30moves-record.replay")) << records.front();
  EXPECT_TRUE(records.back().ends_with("-stage3-17moves-record.replay")) << records.back();
  EXPECT_EQ(other.size(), 1u);
  // Two plays in one second keep both.
  ASSERT_EQ(keep_play(folder, play, "stage5", true, start), "");
  ASSERT_EQ(keep_play(folder, play, "stage5", true, start), "");
  EXPECT_EQ(names(folder).size(), kept.size() + 2);
}

// The last play is the one kept last, by the UTC time of the play and then the order of
// the plays: not the name that sorts last (fewer moves in the same second, a play after
// the clock's time zone moved back).
TEST(ReplayFolder, TheLastPlayIsTheOneKeptLast) {
  const auto noon = std::chrono::system_clock::from_time_t(1798459200);  // 2026-12-28 12:00 UTC
  const struct {
    const char* name;
    const char* zone_first;
    const char* zone_then;
    std::chrono::seconds then;
  } cases[] = {
      {"two plays in one second", "UTC0", "UTC0", std::chrono::seconds(0)},
      {"the time zone moved back an hour", "JST-9", "UTC-8", std::chrono::seconds(60)},
  };
  const std::string zone_before = std::getenv("TZ") ? std::getenv("TZ") : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    torikago::testing::TempFolder t("replays");
    game::FinishedPlay play;
    ::setenv("TZ", c.zone_first, 1);
    ::tzset();
    play.moves = 1;
    play.replay = "first";
    ASSERT_EQ(keep_play(t.path(), play, "stage0", false, noon), "");
    ::setenv("TZ", c.zone_then, 1);
    ::tzset();
    play.moves = 0;
    play.replay = "second";
    ASSERT_EQ(keep_play(t.path(), play, "stage0", false, noon + c.then), "");
    const std::vector<std::string> kept = names(t.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(torikago::testing::read_file(t.path() / kept[0]), "second");
  }
  ::setenv("TZ", zone_before.c_str(), 1);
  ::tzset();
}

// A name says the moves in words and the stage: a built-in one by its digit, a pack's by
// the pack and the digit.
TEST(ReplayFolder, NamesSayTheStageAndTheMoves) {
  EXPECT_EQ(replay_stage_label(3, ""), "stage3");
  EXPECT_EQ(replay_stage_label(3, "hard"), "pack-hard-stage3");
  EXPECT_EQ(replay_stage_label(0, "daily-2027-01-03"), "pack-daily-2027-01-03-stage0");
  EXPECT_EQ(replay_stage_label(1, "my pack/../x"), "pack-my_pack_.._x-stage1");
  torikago::testing::TempFolder t("replays");
  const auto noon = std::chrono::system_clock::from_time_t(1798459200);
  game::FinishedPlay play;
  for (const int moves : {1, 2}) {
    play.moves = moves;
    ASSERT_EQ(keep_play(t.path(), play, "pack-hard-stage3", true, noon), "");
  }
  EXPECT_EQ(names(t.path()), (std::vector<std::string>{
                                 "20261228-120000.000Z-2-pack-hard-stage3-2moves-record.replay",
                                 "20261228-120000.000Z-pack-hard-stage3-1move-record.replay"}));
}

TEST(ReplayFolder, AFolderThatCannotBeMadeIsTold) {
  torikago::testing::TempFolder t("replays");
  torikago::testing::write_file(t.path() / "file", "x");
  game::FinishedPlay play;
  EXPECT_NE(keep_play(t.path() / "file" / "replays", play, "stage0", false,
                      std::chrono::system_clock::now()),
            "");
}

}  // namespace
}  // namespace torikago::apps
