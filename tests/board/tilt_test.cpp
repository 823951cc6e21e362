// The tilt move: scan order, facing redraws, the mover list and the slides in the grids.

#include <gtest/gtest.h>

#include "board/play.h"

namespace torikago::board {
namespace {

using testing::custom_stage;
using testing::Play;
using testing::RecordingView;

struct Slide {
  char kind;
  int x1, y1, x2, y2;
};

// The movers of list m, as cells, in list order; every step must be (dx, dy).
std::vector<Slide> slides(const Movers& m, int dx, int dy) {
  std::vector<Slide> out;
  for (int s = 0; s < m.ugo; ++s) {
    EXPECT_EQ(m.ugohox[s], dx) << "slot " << s;
    EXPECT_EQ(m.ugohoy[s], dy) << "slot " << s;
    out.push_back({static_cast<char>(m.ugoc[s]), m.ugox1[s], m.ugoy1[s], m.ugox2[s], m.ugoy2[s]});
  }
  return out;
}

bool operator==(const Slide& a, const Slide& b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
std::ostream& operator<<(std::ostream& o, const Slide& s) {
  return o << s.kind << "(" << s.x1 << "," << s.y1 << ")->(" << s.x2 << "," << s.y2 << ")";
}

TEST(BoardTilt, FirstMoveUpOfStageZero) {
  Play p;
  p.start(0);
  p.view.clear();
  ugokasu(p.b, p.c, 2, p.view);
  const std::vector<std::string> drawn = {
      RecordingView::piece(1, 1, '*', 2),
      RecordingView::piece(5, 1, '+', 2),
      RecordingView::piece(4, 2, '*', 2),
      RecordingView::piece(4, 3, '*', 2),
      RecordingView::piece(1, 4, '*', 2),
      RecordingView::piece(5, 4, '+', 2),
      "animate(3,6,2)",
  };
  EXPECT_EQ(p.view.calls, drawn);
  ASSERT_EQ(p.view.movers.size(), 1u);
  const std::vector<Slide> expected = {{'*', 4, 2, 4, 1}, {'*', 4, 3, 4, 2}, {'*', 1, 4, 1, 2}};
  EXPECT_EQ(slides(p.view.movers[0], 0, -1), expected);

  EXPECT_EQ(p.b.te[1], 2);
  EXPECT_EQ(p.b.st, 1);  // the play loop counts the move
  // Pieces 3, 4, 5 moved; the others were carried forward.
  const int after[6][2] = {{5, 1}, {5, 4}, {1, 1}, {4, 1}, {4, 2}, {1, 2}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(p.b.bx[k][1], after[k][0]) << k;
    EXPECT_EQ(p.b.by[k][1], after[k][1]) << k;
    EXPECT_EQ(p.b.ban[after[k][0]][after[k][1]], k);
  }
  EXPECT_EQ(p.b.jotai[4][3], ' ');
  EXPECT_EQ(p.b.ban[4][3], kEmptyCell);
  EXPECT_EQ(p.b.jotai[1][4], ' ');
  EXPECT_EQ(p.b.ban[1][4], kEmptyCell);
  EXPECT_EQ(p.b.jotai[1][2], '*');
}

TEST(BoardTilt, MoveThatSlidesNothingStillCounts) {
  Play p(custom_stage({"#####", "#+* #", "#*+ #", "#####"}));
  p.start(0);
  // Junk at move 1 shows that the positions are carried, not left over.
  for (int k = 0; k < 4; ++k) p.b.bx[k][1] = p.b.by[k][1] = 9;
  p.view.clear();
  ugokasu(p.b, p.c, 1, p.view);
  // Left: columns from the left wall, each from the bottom up.
  const std::vector<std::string> drawn = {
      RecordingView::piece(1, 2, '*', 1),
      RecordingView::piece(1, 1, '+', 1),
      RecordingView::piece(2, 2, '+', 1),
      RecordingView::piece(2, 1, '*', 1),
      "animate(0,4,1)",
  };
  EXPECT_EQ(p.view.calls, drawn);
  EXPECT_EQ(p.b.te[1], 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.b.bx[k][1], p.b.bx[k][0]) << k;
    EXPECT_EQ(p.b.by[k][1], p.b.by[k][0]) << k;
  }
}

TEST(BoardTilt, EveryDirectionScansItsLinesFromTheWallAheadInTheNextDirection) {
  // A full board, three cells wide and two high, so that nothing moves and the facing
  // redraws show the scan order alone; a wrong first cell, line direction or line step,
  // or width and depth swapped, all change it.
  struct Case {
    int direction;
    int cells[6][2];
  };
  const Case cases[] = {
      {1, {{1, 2}, {1, 1}, {2, 2}, {2, 1}, {3, 2}, {3, 1}}},  // columns from the left, upwards
      {2, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},  // rows from the top, rightwards
      {3, {{3, 1}, {3, 2}, {2, 1}, {2, 2}, {1, 1}, {1, 2}}},  // columns from the right, downwards
      {4, {{3, 2}, {2, 2}, {1, 2}, {3, 1}, {2, 1}, {1, 1}}},  // rows from the bottom, leftwards
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.direction);
    Play p(custom_stage({"#####", "#+**#", "#*+*#", "#####"}));
    p.start(0);
    p.view.clear();
    p.tilt(t.direction);
    std::vector<std::string> drawn;
    for (const auto& c : t.cells) {
      drawn.push_back(RecordingView::piece(c[0], c[1], p.b.jotai[c[0]][c[1]], t.direction));
    }
    drawn.push_back("animate(0,6," + std::to_string(t.direction) + ")");
    EXPECT_EQ(p.view.calls, drawn);
  }
}

TEST(BoardTilt, PiecesInOneLineSlideUpToEachOtherNearestFirst) {
  Play p(custom_stage({"########", "#  * * #", "#+    +#", "########"}));
  p.start(0);
  p.tilt(1);
  const std::vector<Slide> expected = {{'*', 3, 1, 1, 1}, {'*', 5, 1, 2, 1}, {'+', 6, 2, 2, 2}};
  ASSERT_EQ(p.view.movers.size(), 1u);
  EXPECT_EQ(slides(p.view.movers[0], -1, 0), expected);
  EXPECT_EQ(p.b.ban[1][1], 2);
  EXPECT_EQ(p.b.ban[2][1], 3);
  EXPECT_EQ(p.b.ban[2][2], 1);
  EXPECT_EQ(p.b.jotai[2][2], '+');
  EXPECT_EQ(p.b.ban[6][2], kEmptyCell);
}

TEST(BoardTilt, CaughtBirdStopsPiecesLikeAWallAndIsNotRedrawn) {
  Play p(custom_stage({"#######", "#+ * +#", "#######"}));
  p.start(0);
  p.tilt(1);  // the persons close in and catch the bird at (2, 1)
  ASSERT_EQ(p.b.jotai[2][1], '@');
  p.view.clear();
  p.tilt(3);
  // Right: columns from the right wall; the caught bird is passed over, and person 0
  // behind it cannot move.
  const std::vector<std::string> drawn = {
      RecordingView::piece(3, 1, '+', 3),
      RecordingView::piece(1, 1, '+', 3),
      "animate(1,3,3)",
  };
  EXPECT_EQ(p.view.calls, drawn);
  EXPECT_EQ(p.x(0), 1);
  EXPECT_EQ(p.x(1), 5);
  EXPECT_EQ(p.x(2), 2);  // carried forward although caught
  EXPECT_EQ(p.b.fg[2], 1);
}

}  // namespace
}  // namespace torikago::board
