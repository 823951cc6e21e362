// Stage set-up: numbering of pieces, the grids, the drawing of the board and the help column.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/play.h"

namespace torikago::board {
namespace {

using testing::Play;

struct Placement {
  int k, x, y;
};

struct NumberingCase {
  int stage;
  int tama;
  std::vector<Placement> pieces;
};

TEST(BoardSetup, PiecesAreNumberedInReadingOrder) {
  const NumberingCase cases[] = {
      {0, 6, {{0, 5, 1}, {1, 5, 4}, {2, 1, 1}, {3, 4, 2}, {4, 4, 3}, {5, 1, 4}}},
      {1, 7, {{0, 1, 1}, {1, 4, 1}, {2, 2, 1}, {3, 5, 1}, {4, 1, 2}, {5, 5, 2}, {6, 6, 2}}},
  };
  for (const NumberingCase& t : cases) {
    SCOPED_TRACE(t.stage);
    Play p;
    p.start(t.stage);
    EXPECT_EQ(p.b.tama, t.tama);
    EXPECT_EQ(p.b.te[0], 4);
    for (const Placement& q : t.pieces) {
      EXPECT_EQ(p.b.bx[q.k][0], q.x) << "piece " << q.k;
      EXPECT_EQ(p.b.by[q.k][0], q.y) << "piece " << q.k;
      EXPECT_EQ(p.b.ban[q.x][q.y], q.k);
      const char kind = q.k < 2 ? '+' : '*';
      EXPECT_EQ(p.b.koma[q.k], kind);
      EXPECT_EQ(p.b.jotai[q.x][q.y], kind);
      if (q.k >= 2) {
        EXPECT_EQ(p.b.fg[q.k], kFree);
      }
    }
  }
}

TEST(BoardSetup, GridsAgreeWithTheMapOnEveryCell) {
  Play p;
  for (int s = 0; s < kStages; ++s) {
    SCOPED_TRACE(s);
    p.start(s);
    for (int y = 0; y < p.c.tate[s]; ++y) {
      for (int x = 0; x < p.c.yoko[s]; ++x) {
        const char ch = p.c.data[s][y][x];
        const int k = p.b.ban[x][y];
        ASSERT_EQ(p.b.jotai[x][y], ch);
        if (ch == '#') {
          ASSERT_EQ(k, kWallCell);
        }
        if (ch == ' ') {
          ASSERT_EQ(k, kEmptyCell);
        }
        if (ch == '+' || ch == '*') {
          ASSERT_LT(k, p.b.tama);
          ASSERT_EQ(p.b.koma[k], ch);
          ASSERT_EQ(p.b.bx[k][0], x);
          ASSERT_EQ(p.b.by[k][0], y);
        }
      }
    }
  }
}

TEST(BoardSetup, DrawsCellsInReadingOrderWithRightEdgesAfterTheirWalls) {
  Play p;
  p.start(0);
  // Row 2 is "# ##*##": the walls at 0 and 3 have a non-wall to their right, the one at 6
  // stands in the last column; those at 2 and 5 are followed by walls.
  const std::vector<std::string> row2 = {
      "cell(0,2,'#')", "cell(0,2,']')", "cell(1,2,' ')", "cell(2,2,'#')", "cell(3,2,'#')",
      "cell(3,2,']')", "cell(4,2,'*')", "cell(5,2,'#')", "cell(6,2,'#')", "cell(6,2,']')",
  };
  const auto first = std::find(p.view.calls.begin(), p.view.calls.end(), "cell(0,2,'#')");
  ASSERT_NE(first, p.view.calls.end());
  EXPECT_EQ(std::vector<std::string>(first, first + row2.size()), row2);
  // Row 0 is all wall: only its last cell shows a right edge.
  const std::vector<std::string> row0 = {
      "cell(0,0,'#')", "cell(1,0,'#')", "cell(2,0,'#')", "cell(3,0,'#')",
      "cell(4,0,'#')", "cell(5,0,'#')", "cell(6,0,'#')", "cell(6,0,']')",
  };
  EXPECT_EQ(std::vector<std::string>(p.view.calls.begin(), p.view.calls.begin() + 8), row0);
}

TEST(BoardSetup, ShowsTheHelpColumnOfTheStageLast) {
  Play p;
  p.start(7);
  ASSERT_FALSE(p.view.calls.empty());
  EXPECT_EQ(p.view.calls.back(), "help(7)");
  EXPECT_EQ(std::count(p.view.calls.begin(), p.view.calls.end(), "help(7)"), 1);
}

// The grids inside stage 0's board and the tables of its pieces up to the move in effect.
void expect_same_stage0_state(const Board& a, const Board& b) {
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 6; ++y) {
      ASSERT_EQ(a.ban[x][y], b.ban[x][y]) << x << "," << y;
      ASSERT_EQ(a.jotai[x][y], b.jotai[x][y]) << x << "," << y;
    }
  }
  ASSERT_EQ(a.st, b.st);
  for (int k = 0; k < a.tama; ++k) {
    if (k >= 2) {
      ASSERT_EQ(a.fg[k], b.fg[k]) << k;
    }
    for (int m = 0; m < a.st; ++m) {
      ASSERT_EQ(a.bx[k][m], b.bx[k][m]) << k << " at move " << m;
      ASSERT_EQ(a.by[k][m], b.by[k][m]) << k << " at move " << m;
    }
  }
}

TEST(BoardSetup, StageAfterALargerStagePlaysAsAfterAFreshStart) {
  Play fresh;
  Play reused;
  reused.start(3);
  reused.tilts({1, 4, 3, 2, 1, 4});  // leave stage 3's traces in grids and tables
  reused.start(0);
  fresh.start(0);
  // Cells beyond the 7 x 6 board keep what stage 3 left there.
  EXPECT_EQ(reused.b.jotai[10][13], '#');
  EXPECT_EQ(reused.b.ban[10][13], kWallCell);

  fresh.view.clear();
  reused.view.clear();
  for (int d : {1, 4, 1, 2, 1, 3, 2, 4}) {
    fresh.tilt(d);
    reused.tilt(d);
    ASSERT_EQ(fresh.view.calls, reused.view.calls) << "move " << fresh.b.st - 1;
    expect_same_stage0_state(fresh.b, reused.b);
  }
  back(fresh.b, 3, fresh.view);
  back(reused.b, 3, reused.view);
  EXPECT_EQ(fresh.view.calls, reused.view.calls);
  expect_same_stage0_state(fresh.b, reused.b);
}

TEST(BoardSetup, SettingUpAgainAfterCatchesGivesTheFreshStateAndPicture) {
  Play fresh;
  fresh.start(0);
  Play again;
  again.start(0);
  again.tilts({1, 4, 1, 2, 1});  // the fifth move catches two birds
  ASSERT_EQ(again.b.fg[2], 5);
  again.view.clear();
  again.start(0);
  EXPECT_EQ(again.view.calls, fresh.view.calls);
  expect_same_stage0_state(fresh.b, again.b);
}

}  // namespace
}  // namespace torikago::board
