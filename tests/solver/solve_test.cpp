// Fewest-move solutions, checked by playing them on the real board engine.

#include "solver/solve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "board/rules.h"
#include "solver/engine_play.h"
#include "solver/hint_service.h"
#include "solver/layered_search.h"

namespace torikago::solver {
namespace {

using testing::EnginePlay;
using testing::one_map;

// Plays the solution key by key as the play loop would: no key may be one the loop ignores,
// the stage must not be solved before the last key, and the last key must solve it with the
// verdict that its move count earns.
void replay(const board::Catalogue& c, const Solution& s) {
  EnginePlay play(c);
  play.start(s.stage);
  for (int m = 0; m < s.fewest; ++m) {
    SCOPED_TRACE("move " + std::to_string(m + 1));
    const int d = s.moves[m];
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 4);
    ASSERT_FALSE(play.skipped(d)) << "the play loop would ignore this key";
    const int verdict = play.move(d);
    if (m + 1 < s.fewest) {
      ASSERT_EQ(verdict, 0) << "solved before the last key";
    } else {
      EXPECT_EQ(verdict, s.fewest <= c.mokuhyo[s.stage] ? 2 : 1);
      EXPECT_EQ(play.b.st, s.fewest);
    }
  }
}

class EveryStage : public ::testing::TestWithParam<int> {};

TEST_P(EveryStage, SolvesInTheFewestMovesOnTheEngine) {
  constexpr int kFewest[board::kStages] = {16, 20, 19, 25, 28, 41, 24, 52, 39, 42};
  board::Catalogue c;
  board::data_yomi(c);
  const int stage = GetParam();
  const Solution s = Solver().solve(c, stage);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.stage, stage);
  EXPECT_EQ(s.target, c.mokuhyo[stage]);
  EXPECT_EQ(s.fewest, kFewest[stage]);
  replay(c, s);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::Range(0, board::kStages));

// The answer, the count of positions included, is the one-thread search's on any number of
// threads, also when the set of positions starts far too small and must grow mid-search.
TEST(Solver, SameAnswerOnAnyNumberOfThreads) {
  board::Catalogue c;
  board::data_yomi(c);
  Solver one;
  Solver three(3);
  Solver many(16);
  for (int stage = 0; stage < board::kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Solution expected = one.solve(c, stage);
    EXPECT_EQ(three.solve(c, stage), expected);
    EXPECT_EQ(many.solve(c, stage), expected);
  }
  // Stage 3 meets 163,582 positions; a set of 1,024 slots has to grow again and again, and
  // layers that fill it are taken back and expanded anew. With 16 nodes a lane, five lanes
  // share nearly every layer, the solving one included, in rounds of 64 nodes.
  for (const int lanes : {1, 5}) {
    SCOPED_TRACE("lanes " + std::to_string(lanes));
    CompactStage s;
    make_compact_stage(s, c, 3);
    LayeredSearch small(lanes, 1024, 16);
    Solution grown;
    grown.stage = 3;
    grown.target = c.mokuhyo[3];
    small.run(s, s.start, board::kMoveLimit, grown);
    EXPECT_EQ(grown, one.solve(c, 3));
  }
  // Idle processors that come and go: each shared layer takes 1, 2 or 3 of the five lanes,
  // and the answer stays the same.
  CompactStage s;
  make_compact_stage(s, c, 3);
  LayeredSearch capped(5, 1024, 16);
  int asked = 0;
  capped.set_idle_processors([&asked] { return ++asked % 3 + 1; });
  Solution grown;
  grown.stage = 3;
  grown.target = c.mokuhyo[3];
  capped.run(s, s.start, board::kMoveLimit, grown);
  EXPECT_EQ(grown, one.solve(c, 3));
  EXPECT_GT(asked, 10);
}

// A search told to stop ends with no solve, on one lane and on several; a flag left down
// changes nothing.
TEST(Solver, AStoppedSearchEndsWithoutASolve) {
  board::Catalogue c;
  board::data_yomi(c);
  CompactStage s;
  make_compact_stage(s, c, 7);
  const std::atomic<bool> stop{true};
  const std::atomic<bool> go_on{false};
  for (const int threads : {1, 3}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    Solver solver(threads);
    EXPECT_FALSE(solver.solve_from(s, s.start, board::kMoveLimit, &stop).solved);
    make_compact_stage(s, c, 0);
    EXPECT_EQ(solver.solve_from(s, s.start, board::kMoveLimit, &go_on),
              solver.solve_from(s, s.start, board::kMoveLimit));
    EXPECT_TRUE(solver.solve_from(s, s.start, board::kMoveLimit, &go_on).solved);
    make_compact_stage(s, c, 7);
  }
}

// A search made on the caller's thread hands it back after every layer but the last (the
// caller's outputs go on meanwhile), and gives the same solve; so does the hint service's.
TEST(Solver, HandsBackBetweenLayers) {
  board::Catalogue c;
  board::data_yomi(c);
  CompactStage s;
  make_compact_stage(s, c, 0);
  int calls = 0;
  const Solution plain = Solver().solve_from(s, s.start, board::kMoveLimit);
  const Solution handing =
      Solver().solve_from(s, s.start, board::kMoveLimit, nullptr, [&calls] { ++calls; });
  EXPECT_EQ(handing, plain);
  EXPECT_EQ(calls, plain.fewest - 1);

  EnginePlay play(c);
  play.start(0);
  HintService hints;
  int between = 0;
  hints.start(c, 0, HintService::Builder::kFirstQuestion, [&between] { ++between; });
  EXPECT_EQ(hints.ask(play.b).fewest, plain.fewest);
  EXPECT_EQ(between, plain.fewest - 1);
}

struct SmallMap {
  const char* name;
  std::vector<const char*> map;
  int fewest;                   // 0: no solve within the move limit; -1: any solve
  std::uint64_t reachable = 0;  // without a solve: the positions the search must store
};

// Boards built to show one rule each, through the solver and then the engine.
TEST(Solver, SmallMaps) {
  const SmallMap cases[] = {
      // The start position is never tested for a catch, but the first tilt is, even one
      // that moves nothing.
      {"caught by a tilt that moves nothing", {"#####", "#+*+#", "#####"}, 1},
      // In one row the pieces keep their order: the bird never gets between the persons.
      // Only "+ +*", "++* " and " ++*" are ever reached.
      {"order kept in a row", {"######", "#+ +*#", "######"}, 0, 3},
      // Up slides the bird into the row but leaves a gap; left closes it.
      {"persons close in on a bird", {"######", "#+  +#", "#  * #", "######"}, 2},
      // Mirror-symmetric board, lopsided start: solutions found on the mirror image must
      // come back as the keys of the real board.
      {"lopsided start on a symmetric board",
       {"#######", "#+   *#", "#  #  #", "#*   +#", "#######"},
       -1},
  };
  Solver solver;
  for (const SmallMap& k : cases) {
    SCOPED_TRACE(k.name);
    const board::Catalogue c = one_map(k.map);
    const Solution s = solver.solve(c, 0);
    if (k.fewest == 0) {
      EXPECT_FALSE(s.solved);
      EXPECT_EQ(s.states, k.reachable);
      continue;
    }
    ASSERT_TRUE(s.solved);
    if (k.fewest > 0) {
      EXPECT_EQ(s.fewest, k.fewest);
    }
    replay(c, s);
  }
}

}  // namespace
}  // namespace torikago::solver
