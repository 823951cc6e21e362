// Whole plays: known shortest solutions solve their stages exactly at their last move.

#include <gtest/gtest.h>

#include <cstring>

#include "board/play.h"

namespace torikago::board {
namespace {

using testing::Play;

TEST(BoardSolve, ShortestSolutionsSolveAtTheirLastMoveOnly) {
  const struct {
    int stage;
    const char* moves;  // direction codes
  } cases[] = {
      {0, "2321434142123232"},                           // 16, the target
      {1, "14321432143143214121"},                       // 20, the target
      {5, "32141432123434143214343212343414121234212"},  // 41, two below the target
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.stage);
    Play p;
    p.start(t.stage);
    const int count = static_cast<int>(std::strlen(t.moves));
    for (int m = 0; m < count; ++m) {
      ugokasu(p.b, p.c, t.moves[m] - '0', p.view);
      const int verdict = hantei(p.b, p.c);
      if (m < count - 1) {
        ASSERT_EQ(verdict, 0) << "solved early at move " << p.b.st;
        ++p.b.st;
      } else {
        EXPECT_EQ(verdict, 2);
        EXPECT_EQ(p.b.st, count);
      }
    }
    for (int k = 2; k < p.b.tama; ++k) {
      EXPECT_LE(p.b.fg[k], count) << "bird " << k;
      EXPECT_EQ(p.b.jotai[p.b.bx[k][count]][p.b.by[k][count]], '@') << "bird " << k;
    }
  }
}

}  // namespace
}  // namespace torikago::board
