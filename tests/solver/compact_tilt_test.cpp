// The solver's compact tilt against the real board engine.

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "board/rules.h"
#include "solver/compact_stage.h"
#include "solver/engine_play.h"
#include "solver/next_move.h"
#include "solver/solve.h"

namespace torikago::solver {
namespace {

using testing::EnginePlay;
using testing::one_map;

::testing::AssertionResult same(const Position& engine, const Position& compact) {
  if (engine == compact) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hex << "engine persons " << engine.persons << " birds " << engine.birds
         << " caught " << engine.caught << ", compact persons " << compact.persons << " birds "
         << compact.birds << " caught " << compact.caught;
}

// Random play as the play loop allows it, with take-backs and restarts, and now and then a
// stretch of an optimal solution so that the boards with many caught birds get played too.
// After every step both sides must hold the same position. The search relies on two more
// rules, checked on the way: a repeated direction, which the play loop ignores, is a tilt
// that changes nothing; and after a tilt that caught nothing, tilting back the other way
// ends where that tilt from the position before ends.
TEST(CompactTilt, AgreesWithTheEngineInRandomPlay) {
  constexpr unsigned kSeed = 20261220;
  std::cout << "random play seed " << kSeed << "\n";
  std::mt19937 random(kSeed);
  board::Catalogue c;
  board::data_yomi(c);
  Solver solver;
  for (int stage = 0; stage < board::kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    CompactStage s;
    make_compact_stage(s, c, stage);
    const Solution best = solver.solve(c, stage);
    ASSERT_TRUE(best.solved);
    EnginePlay play(c);
    std::vector<Position> history;  // history[m]: the model's position after move m
    int captures = 0;
    int guided = 0;  // moves of the optimal solution still to follow
    // From the start position, half of the plays follow the solution for a while.
    const auto guide = [&] {
      guided = random() % 2 ? static_cast<int>(random() % best.fewest) : 0;
    };
    const auto restart = [&] {
      play.start(stage);
      history.assign(1, s.start);
      guide();
    };
    restart();
    for (int step = 0; step < 4000; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const int roll = static_cast<int>(random() % 20);
      if (guided == 0 && roll == 0) {
        board::back(play.b, 1, play.view);  // R
        history.resize(1);
        guide();
      } else if (guided == 0 && roll <= 2) {
        board::back(play.b, play.b.st - 1, play.view);  // B
        if (history.size() > 1) history.pop_back();
      } else if (play.b.st <= board::kMoveLimit) {
        const int m = play.b.st - 1;
        const int d = guided > 0 ? best.moves[m] : static_cast<int>(random() % 4) + 1;
        if (guided > 0) --guided;
        const Position next = tilt(s, history.back(), d);
        if (play.skipped(d)) {
          ASSERT_TRUE(same(history.back(), next)) << "a repeated tilt " << d << " changed things";
          continue;
        }
        if (next.caught == history.back().caught) {
          const int back = opposite_direction(d);
          ASSERT_TRUE(same(tilt(s, history.back(), back), tilt(s, next, back)))
              << "tilt " << d << " then back";
        } else {
          ++captures;
        }
        history.push_back(next);
        if (play.move(d) != 0) {
          ASSERT_EQ(next.birds, 0u);
          restart();
          continue;
        }
      }
      ASSERT_EQ(history.size(), static_cast<std::size_t>(play.b.st));
      ASSERT_TRUE(same(position_of(s, play.b), history.back()));
    }
    std::cout << "stage " << stage << ": " << captures << " moves caught birds\n";
    EXPECT_GT(captures, 3) << "the play never got to caught birds";
  }
}

TEST(CompactStage, RefusesMapsItCannotHold) {
  struct Case {
    const char* why;
    std::vector<const char*> map;
  };
  const std::vector<const char*> wide(12, "#          #");
  std::vector<const char*> crowded = wide;
  crowded.front() = crowded.back() = "############";
  crowded[1] = "#+*+       #";
  const Case cases[] = {
      {"open border", {"#####", " +*+#", "#####"}},
      {"three persons", {"######", "#+*++#", "######"}},
      {"one person", {"######", "#+** #", "######"}},
      {"no bird", {"#####", "#+ +#", "#####"}},
      {"ten birds", {"##############", "#+**********+#", "##############"}},
      {"100 open cells", crowded},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    const board::Catalogue c = one_map(k.map);
    CompactStage s;
    EXPECT_THROW(make_compact_stage(s, c, 0), std::invalid_argument);
  }
}

}  // namespace
}  // namespace torikago::solver
