// The next move of an optimal solution from any position, checked on the real board engine.

#include "solver/next_move.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "board/rules.h"
#include "solver/engine_play.h"
#include "solver/hint_service.h"
#include "solver/solve.h"

namespace torikago::solver {
namespace {

using testing::EnginePlay;

const board::Catalogue& stages() {
  return board::builtin_catalogue();
}

class EveryStageFrom : public ::testing::TestWithParam<int> {};
class HintedStage : public ::testing::TestWithParam<int> {};

// From the start the hint service's answer is the solver's own: its fewest moves and its
// first key, from a service built at the first question (a host without threads) and from
// a search on several threads.
TEST_P(EveryStageFrom, StartAgreesWithTheSolver) {
  const int stage = GetParam();
  const Solution best = Solver().solve(stages(), stage);
  EnginePlay play(stages());
  play.start(stage);
  HintService hints;
  hints.start(stages(), stage, HintService::Builder::kFirstQuestion);
  const NextMove solvers{true, best.moves[0], best.fewest};
  EXPECT_EQ(hints.ask(play.b), solvers);
  CompactStage s;
  make_compact_stage(s, stages(), stage);
  EXPECT_EQ(next_move(s, s.start, board::kMoveLimit, 3), solvers);
}

// After a few random moves, following the hint service alone solves the stage in exactly
// the moves the first hint promised, each hint promising one move fewer than the one
// before: from its searches while the table builds (on two threads, as the desktop's may
// be), its kept solve and its table.
TEST_P(HintedStage, HintsAfterWrongMovesFinishOptimally) {
  const int stage = GetParam();
  std::mt19937 random(static_cast<unsigned>(1000 + stage));
  HintService hints;
  hints.start(stages(), stage, HintService::Builder::kThread, {}, 2);
  CompactStage s;
  make_compact_stage(s, stages(), stage);
  for (int detour : {1, 3, 6}) {
    SCOPED_TRACE("detour of " + std::to_string(detour) + " moves");
    EnginePlay play(stages());
    play.start(stage);
    std::string keys;
    while (static_cast<int>(keys.size()) < detour) {
      const int d = static_cast<int>(random() % 4) + 1;
      if (play.skipped(d)) continue;
      EnginePlay trial = play;
      if (trial.move(d) != 0) continue;  // a detour that solves is no detour
      play.b = trial.b;
      keys += static_cast<char>('0' + d);
    }
    SCOPED_TRACE("after " + keys);
    hints.forget();
    NextMove hint = hints.ask(play.b);
    if (!hint.solvable) continue;  // a dead end already: the dead-end test covers those
    const int promised = hint.fewest;
    ASSERT_LE(promised, moves_left(play.b));
    for (int m = 1; m <= promised; ++m) {
      SCOPED_TRACE("hinted move " + std::to_string(m));
      ASSERT_TRUE(hint.solvable);
      ASSERT_EQ(hint.fewest, promised - m + 1);
      ASSERT_FALSE(play.skipped(hint.direction)) << "the play loop would ignore the hint";
      const int verdict = play.move(hint.direction);
      if (m < promised) {
        ASSERT_EQ(verdict, 0) << "solved before the promised move";
        hints.forget();
        hint = hints.ask(play.b);
      } else {
        EXPECT_NE(verdict, 0) << "not solved by the last hinted move";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStageFrom, ::testing::Range(0, board::kStages));
INSTANTIATE_TEST_SUITE_P(Stages, HintedStage, ::testing::Range(0, board::kStages));

// Helpers that answer elsewhere (the page's workers) and what the service asked of them.
struct RecordedHelpers final : HintsElsewhere {
  void start(const board::Catalogue&, const board::Board& start) override {
    started.push_back(start.men);
    start_moves = start.st;
  }
  NextMove ask(const board::Board& b) override {
    asked.push_back(b.st);
    return NextMove{true, 1 + static_cast<int>(asked.size()) % 4, 40};
  }
  void leave() override { ++left; }
  void expect(const board::Board& b, int direction) override {
    expected.push_back(10 * b.st + direction);
  }

  std::vector<int> started, asked, expected;
  int start_moves = 0;
  int left = 0;
};

// With helpers, the service asks them about every new board, keeps their answer until
// the board changes, hands them the stage as it starts, each move as it begins, and tells
// them when the stage is left; it searches nothing itself (its answers are theirs, not the
// solver's).
TEST(HintServiceElsewhere, AsksTheHelpersOncePerBoard) {
  RecordedHelpers helpers;
  HintService hints(&helpers);
  EnginePlay play(stages());
  play.start(7);
  hints.start(stages(), play.b, HintService::Builder::kThread);
  EXPECT_EQ(helpers.started, std::vector<int>{7});
  EXPECT_EQ(helpers.start_moves, 1);
  const NextMove first = hints.ask(play.b);
  EXPECT_EQ(first, (NextMove{true, 2, 40}));
  EXPECT_EQ(hints.ask(play.b), first);  // the dead-end check and an H after it: one question
  hints.expect(play.b, 2);
  ASSERT_EQ(play.move(2), 0);
  hints.forget();
  EXPECT_EQ(hints.ask(play.b), (NextMove{true, 3, 40}));
  EXPECT_EQ(helpers.asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(helpers.expected, std::vector<int>{12});  // from move 1, down
  EXPECT_FALSE(hints.tabled());
  hints.leave();
  EXPECT_EQ(helpers.left, 2);  // once as the stage started (another stage's go), once now
}

// Every play from the board's position, on the engine, up to the move limit: whether any
// of them solves the stage. Small stages only: it keeps a whole board per position.
bool engine_can_solve(const EnginePlay& from) {
  CompactStage s;
  make_compact_stage(s, from.c, from.b.men);
  std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> seen;
  std::vector<EnginePlay> layer{from};
  while (!layer.empty()) {
    std::vector<EnginePlay> next;
    for (const EnginePlay& p : layer) {
      for (int d = 1; d <= 4 && p.b.st <= board::kMoveLimit; ++d) {
        if (p.skipped(d)) continue;
        EnginePlay q = p;
        if (q.move(d) != 0) return true;
        const Position at = position_of(s, q.b);
        if (seen.insert({at.persons, at.birds, at.caught}).second) next.push_back(q);
      }
    }
    layer = std::move(next);
  }
  return false;
}

// Stage 4 after one move right: both left-hand birds join the column of birds, and no
// play catches them all any more. The engine's exhaustive play confirms it.
TEST(NextMove, KnownDeadEndHasNoSolution) {
  EnginePlay play(stages());
  play.start(4);
  ASSERT_EQ(play.move(3), 0);
  EXPECT_FALSE(engine_can_solve(play));
  EXPECT_EQ(next_move(stages(), play.b), NextMove{});
  board::back(play.b, 1, play.view);  // R: the start is solvable again
  EXPECT_TRUE(next_move(stages(), play.b).solvable);
}

// The moves left bound the search: exactly the fewest moves are enough, one fewer is not.
TEST(NextMove, MovesLeftBoundTheSolution) {
  CompactStage s;
  make_compact_stage(s, stages(), 0);
  const NextMove full = next_move(s, s.start, board::kMoveLimit);
  ASSERT_TRUE(full.solvable);
  EXPECT_EQ(next_move(s, s.start, full.fewest), full);
  EXPECT_EQ(next_move(s, s.start, full.fewest - 1), NextMove{});
  EXPECT_EQ(next_move(s, s.start, 0), NextMove{});
  EXPECT_EQ(next_move(s, s.start, -5), NextMove{});
}

// Near the move limit the bound comes from the board's move number.
TEST(NextMove, CountsTheMoveLimit) {
  EnginePlay play(stages());
  play.start(0);
  // Left and right alternately never solve stage 0: fill the play up to its last move.
  for (int m = 0; play.b.st < board::kMoveLimit; ++m) ASSERT_EQ(play.move(m % 2 ? 1 : 3), 0);
  EXPECT_EQ(moves_left(play.b), 1);
  EXPECT_EQ(next_move(stages(), play.b), NextMove{});
}

TEST(NextMove, RefusesAPieceOnAWall) {
  CompactStage s;
  make_compact_stage(s, stages(), 0);
  EnginePlay play(stages());
  play.start(0);
  play.b.bx[3][0] = 0;  // the border column is all wall
  EXPECT_THROW(position_of(s, play.b), std::invalid_argument);
}

}  // namespace
}  // namespace torikago::solver
