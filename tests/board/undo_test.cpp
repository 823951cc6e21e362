// The verdict, the take-back and the restart.

#include <gtest/gtest.h>

#include <cstring>

#include "board/play.h"

namespace torikago::board {
namespace {

using testing::custom_stage;
using testing::Play;
using testing::RecordingView;

// The grids on the board's cells, the birds' capture marks and the move number.
void expect_same_position(const Play& p, const Board& want) {
  for (int x = 0; x < p.c.yoko[p.b.men]; ++x) {
    for (int y = 0; y < p.c.tate[p.b.men]; ++y) {
      ASSERT_EQ(p.b.ban[x][y], want.ban[x][y]) << x << "," << y;
      ASSERT_EQ(p.b.jotai[x][y], want.jotai[x][y]) << x << "," << y;
    }
  }
  for (int k = 2; k < p.b.tama; ++k) ASSERT_EQ(p.b.fg[k], want.fg[k]) << "bird " << k;
  ASSERT_EQ(p.b.st, want.st);
}

// What back draws: every piece cleared where it stood, then every piece drawn where it
// stands now, facing the last move in effect.
std::vector<std::string> take_back_drawing(const Board& from, const Board& to) {
  std::vector<std::string> out;
  for (int k = 0; k < from.tama; ++k) {
    const int x = from.bx[k][from.st - 1];
    const int y = from.by[k][from.st - 1];
    out.push_back("cell(" + std::to_string(x) + "," + std::to_string(y) + ",' ')");
  }
  for (int k = 0; k < to.tama; ++k) {
    const int x = to.bx[k][to.st - 1];
    const int y = to.by[k][to.st - 1];
    out.push_back(RecordingView::piece(x, y, to.jotai[x][y], to.te[to.st - 1]));
  }
  return out;
}

// Stage 0: left, down, left, up, left; the fifth move catches birds 2 and 5.
constexpr int kCatchAtFive[] = {1, 4, 1, 2, 1};

TEST(BoardTakeBack, AcrossACaptureFreesOnlyBirdsOfMovesTakenBack) {
  Play p;
  p.start(0);
  Board after[6];
  after[0] = p.b;
  for (int m = 1; m <= 5; ++m) {
    p.tilt(kCatchAtFive[m - 1]);
    after[m] = p.b;
  }
  ASSERT_EQ(after[4].fg[2], kFree);
  ASSERT_EQ(p.b.fg[2], 5);
  ASSERT_EQ(p.b.fg[5], 5);

  p.view.clear();
  back(p.b, 5, p.view);  // B at st 6
  expect_same_position(p, after[4]);
  EXPECT_EQ(p.b.fg[2], kFree);
  EXPECT_EQ(p.b.fg[5], kFree);
  EXPECT_EQ(p.view.calls, take_back_drawing(after[5], after[4]));
  // The freed birds are drawn free, facing move 4 (up).
  EXPECT_EQ(p.view.calls[6 + 2], RecordingView::piece(p.x(2), p.y(2), '*', 2));

  p.tilt(1);  // catch again as move 5
  ASSERT_EQ(p.b.fg[2], 5);
  const Board caught = p.b;
  p.tilt(3);
  const Board moved_on = p.b;
  p.view.clear();
  back(p.b, 6, p.view);  // B at st 7
  expect_same_position(p, caught);
  EXPECT_EQ(p.b.fg[2], 5);
  EXPECT_EQ(p.b.fg[5], 5);
  EXPECT_EQ(p.view.calls, take_back_drawing(moved_on, caught));
  EXPECT_EQ(p.view.calls[6 + 5], RecordingView::piece(p.x(5), p.y(5), '@', 1));
}

TEST(BoardTakeBack, RepeatedBackRetracesEveryPosition) {
  Play p;
  p.start(3);
  Board after[13];
  after[0] = p.b;
  const int moves[] = {1, 4, 3, 2, 1, 4, 1, 2, 3, 4, 1, 2};
  for (int m = 1; m <= 12; ++m) {
    p.tilt(moves[m - 1]);
    after[m] = p.b;
  }
  for (int m = 11; m >= 0; --m) {
    SCOPED_TRACE(m);
    back(p.b, p.b.st - 1, p.view);
    expect_same_position(p, after[m]);
  }
  const Board at_start = p.b;
  p.view.clear();
  back(p.b, 0, p.view);  // B at move 1 asks for back(0): nothing happens
  EXPECT_TRUE(p.view.calls.empty());
  EXPECT_EQ(std::memcmp(&at_start, &p.b, sizeof at_start), 0);
}

TEST(BoardTakeBack, RestartReturnsToTheStartFacingDown) {
  // After stage 0's first move up, bird 4 stands where bird 3 stood: the restart must
  // not wipe bird 3 when it lifts bird 4.
  for (const std::vector<int>& moves : {std::vector<int>{2}, std::vector<int>{1, 4, 1, 2, 1, 3}}) {
    SCOPED_TRACE(moves.size());
    Play p;
    p.start(0);
    const Board start = p.b;
    for (int d : moves) p.tilt(d);
    const Board before = p.b;
    p.view.clear();
    back(p.b, 1, p.view);
    expect_same_position(p, start);
    EXPECT_EQ(p.view.calls, take_back_drawing(before, start));
    EXPECT_EQ(p.view.calls.back(), RecordingView::piece(1, 4, '*', 4));
  }
}

TEST(BoardTakeBack, BeforeTheFirstMoveNothingChangesAndNothingIsDrawn) {
  Play p;
  p.start(1);
  const Board start = p.b;
  p.view.clear();
  back(p.b, 1, p.view);
  back(p.b, 0, p.view);
  EXPECT_TRUE(p.view.calls.empty());
  EXPECT_EQ(std::memcmp(&start, &p.b, sizeof start), 0);
}

TEST(BoardVerdict, SolvedWithinTheTargetOrOverIt) {
  const struct {
    int target;
    int verdict;
  } cases[] = {{2, 2}, {3, 2}, {1, 1}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.target);
    Play p(custom_stage({"#######", "#+ * +#", "#######"}, t.target));
    p.start(0);
    p.tilt(2);
    EXPECT_EQ(hantei(p.b, p.c), 0);  // the bird is still free
    ugokasu(p.b, p.c, 1, p.view);    // move 2 catches it
    EXPECT_EQ(hantei(p.b, p.c), t.verdict);
  }
}

TEST(BoardVerdict, OnlyBirdsCount) {
  Play p(custom_stage({"########", "#+ ** +#", "########"}));
  p.start(0);
  p.b.fg[0] = p.b.fg[1] = kFree;  // never set by the engine; must not matter
  ugokasu(p.b, p.c, 3, p.view);
  EXPECT_EQ(hantei(p.b, p.c), 2);
  p.b.fg[3] = kFree;
  EXPECT_EQ(hantei(p.b, p.c), 0);  // the last bird decides as well as the first
}

}  // namespace
}  // namespace torikago::board
