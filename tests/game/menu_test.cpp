// The stage menu: the score table read from the records file, the rating, the keys.

#include "game/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/sim_run.h"
#include "host/sim/captures.h"
#include "support/golden.h"

namespace torikago::game::testing {
namespace {

struct TableCase {
  const char* name;
  const char* records;
  const char* best_row;    // row 19
  const char* score_row;   // row 20
  const char* rating_row;  // row 22
};

// Each value ends under its stage's digit in row 18; the total stands at column 61.
const TableCase kTables[] = {
    {"NeverSolved", kFreshRecords, "あなたの最短手数     **  **  **  **  **  **  **  **  **  **",
     "ＳＣＯＲＥ            0   0   0   0   0   0   0   0   0   0 合計    0点",
     "                                                             がんばって!!"},
    {"OneAtTarget", "16000000000000000000",
     "あなたの最短手数     16  **  **  **  **  **  **  **  **  **",
     "ＳＣＯＲＥ          100   0   0   0   0   0   0   0   0   0 合計  100点",
     "                                                             まだまだだね"},
    // 2000/25 = 80, 2500/31 = 80.6 and 4300/60 = 71.7 truncate; 4600/7 is cut to 100.
    {"Mixed", "16251931006024004007", "あなたの最短手数     16  25  19  31  **  60  24  **  40   7",
     "ＳＣＯＲＥ          100  80 100  80   0  71 100   0 100 100 合計  731点",
     "                                                             なかなかやるね"},
    // Eighteen bytes: stage 9 reads -539, scores 4600 / -539 = -8, and no rating fits.
    {"ShortFile", "000000000000000000",
     "あなたの最短手数     **  **  **  **  **  **  **  **  **  -539",
     "ＳＣＯＲＥ            0   0   0   0   0   0   0   0   0  -8 合計   -8点", ""},
};

void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

class ScoreTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ScoreTable, ShowsBestCountsScoresTotalAndRating) {
  const TableCase& c = GetParam();
  SimRun r(c.records);
  r.run("");
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(r.row(18), "画面Ｎｏ.  　　　　   0   1   2   3   4   5   6   7   8   9");
  EXPECT_EQ(r.row(19), c.best_row);
  EXPECT_EQ(r.row(20), c.score_row);
  EXPECT_EQ(r.row(22), c.rating_row);
  EXPECT_EQ(r.records(), c.records);  // reading never rewrites
}

INSTANTIATE_TEST_SUITE_P(Records, ScoreTable, ::testing::ValuesIn(kTables),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(Rating, ChangesExactlyAtItsBounds) {
  struct Case {
    std::int16_t total;
    const char* text;
  };
  const Case cases[] = {
      {0, "がんばって!!"},     {1, "まだまだだね"},     {499, "まだまだだね"},
      {500, "なかなかやるね"}, {999, "なかなかやるね"}, {1000, "みっ、見事だ!!"},
      {-1, nullptr},           {1001, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = rating(c.total, draw::Lang::ja);
    EXPECT_EQ(got == nullptr ? "(none)" : std::string(got), c.text == nullptr ? "(none)" : c.text)
        << c.total;
  }
}

TEST(StageScore, TruncatesAndCapsAtOneHundred) {
  EXPECT_EQ(stage_score(16, 16), 100);
  EXPECT_EQ(stage_score(16, 20), 80);
  EXPECT_EQ(stage_score(16, 60), 26);
  EXPECT_EQ(stage_score(16, 10), 100);
  EXPECT_EQ(stage_score(16, 0), 0);
  EXPECT_EQ(stage_score(46, -539), -8);  // toward zero, not down
}

TEST(MenuKeys, OnlyDigitsAndQChooseAndTheMenuIsErasedAfter) {
  SimRun r;
  // 0xB3 would be '3' if the high bit were dropped instead of the key.
  r.run("ab <left><enter><xb3>5");
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(count(r.console(), "画面Ｎｏ.5\x1b"), 1);
  EXPECT_EQ(count(r.console(), "画面Ｎｏ.3\x1b"), 0);
  EXPECT_EQ(count(r.console(), "０番から９番までの画面があります"), 1);
  // The large picture and its bubble are gone under the stage's board.
  for (int y = 331; y <= 391; ++y) {
    for (int x = 421; x <= 610; ++x) ASSERT_EQ(r.m->vram.px[y][x], 0) << x << "," << y;
  }
}

TEST(MenuScreen, MatchesTheGoldenPicture) {
  SimRun r("16251931006024004007");
  r.run("");
  ASSERT_TRUE(r.stopped_waiting());
  torikago::testing::expect_golden(sim::compose_screen(*r.m), "menu_sample.png");
}

}  // namespace
}  // namespace torikago::game::testing
