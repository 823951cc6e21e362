// The built-in stages: sizes, targets, pieces, closed borders and the bytes around maps.

#include <gtest/gtest.h>

#include "board/play.h"

namespace torikago::board {
namespace {

// What a built-in stage must measure and hold; persons are left out because every stage has two.
struct StageFacts {
  int width, height, target, birds;
};

// In catalogue order, so the index is the stage number.
constexpr StageFacts kFacts[kStages] = {
    {7, 6, 16, 4}, {8, 6, 20, 5}, {7, 6, 19, 6},   {11, 14, 25, 8}, {7, 6, 28, 4},
    {7, 5, 43, 7}, {9, 6, 24, 5}, {11, 13, 57, 7}, {8, 7, 40, 4},   {8, 6, 46, 5},
};

// Walks the full kGrid square of each stage, not just its map, so bytes beyond the map are tested
// too.
TEST(BoardCatalogue, EveryStageHasItsSizeTargetPiecesAndClosedBorder) {
  const Catalogue c = testing::builtin_stages();
  for (int s = 0; s < kStages; ++s) {
    SCOPED_TRACE(s);
    const StageFacts& f = kFacts[s];
    EXPECT_EQ(c.yoko[s], f.width);
    EXPECT_EQ(c.tate[s], f.height);
    EXPECT_EQ(c.mokuhyo[s], f.target);
    int persons = 0, birds = 0;
    for (int y = 0; y < kGrid; ++y) {
      for (int x = 0; x < kGrid; ++x) {
        const char ch = c.data[s][y][x];
        // Everything right of or below the map must still be zero.
        if (x >= f.width || y >= f.height) {
          ASSERT_EQ(ch, 0) << "outside the map at " << x << "," << y;
          continue;
        }
        // A zero byte inside the map fails here as well, since it is not among the four
        // characters.
        ASSERT_NE(std::string("# *+").find(ch), std::string::npos) << x << "," << y;
        persons += ch == '+';
        birds += ch == '*';
        const bool border = x == 0 || y == 0 || x == f.width - 1 || y == f.height - 1;
        if (border) {
          EXPECT_EQ(ch, '#') << x << "," << y;
        }
      }
    }
    EXPECT_EQ(persons, 2);
    EXPECT_EQ(birds, f.birds);
  }
}

TEST(BoardCatalogue, MapsAreTheBuiltInRows) {
  // Indices are stage, then row, both from 0. The explicit length compares exactly one row's
  // width.
  const Catalogue c = testing::builtin_stages();
  // A few rows that tell the stages apart, including the two that share all but one row.
  EXPECT_EQ(std::string(c.data[3][10], 11), "# *** *** #");
  EXPECT_EQ(std::string(c.data[7][11], 11), "# ******* #");
  EXPECT_EQ(std::string(c.data[1][4], 8), "#      #");
  EXPECT_EQ(std::string(c.data[9][4], 8), "#   #  #");
  EXPECT_EQ(std::string(c.data[5][2], 7), "#*##  #");
}

TEST(BoardCatalogue, FillingTwiceGivesTheSameCatalogue) {
  Catalogue once = testing::builtin_stages();
  Catalogue twice = once;
  // Refills a catalogue that already holds the stages, so anything added up or appended instead of
  // overwritten would show.
  EXPECT_EQ(data_yomi(twice), 0);
  // Compares raw bytes, which takes in the sizes, the targets and the space around the maps.
  EXPECT_EQ(std::memcmp(&once, &twice, sizeof once), 0);
}

}  // namespace
}  // namespace torikago::board
