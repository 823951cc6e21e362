// Which imported records a play could have set.

#include "game/imported_records.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/catalogue.h"
#include "solver/solve.h"

namespace torikago::game {
namespace {

using Table = std::array<std::int16_t, kRecordCount>;

// The expected fewest counts are a constant table, so each is solved again here from the
// catalogue: a figure too high would make implausible_record name a count that a play can reach,
// and one too low would let an impossible count pass.
TEST(ImportedRecords, TheBuiltInStagesFewestAreTheSolversAnswer) {
  solver::Solver solver(1);
  for (int stage = 0; stage < static_cast<int>(kRecordCount); ++stage) {
    EXPECT_EQ(solver.solve(board::builtin_catalogue(), stage).fewest,
              kBuiltinFewest[static_cast<std::size_t>(stage)])
        << "stage " << stage;
  }
}

TEST(ImportedRecords, ACountNoPlayCouldSetIsNamed) {
  // The spans in the cases only view this array, so it must outlive the loop below.
  const std::array<int, 2> pack = {3, 7};  // a pack of two stages
  const struct {
    const char* name;
    // Stages left out of a row are 0, which means not solved and passes: {0, 1} is told about
    // stage 1, not stage 0.
    Table tesu;
    // Its length is also the number of stages: with two entries, a count of 9 at stage 2 has no
    // stage to belong to.
    std::span<const int> fewest;
    const char* told;
  } cases[] = {
      {"none solved", {}, kBuiltinFewest, ""},
      {"each at its fewest or the limit",
       {16, 20, 19, 25, 28, 60, 24, 52, 39, 42},
       kBuiltinFewest,
       ""},
      {"below the fewest", {5}, kBuiltinFewest, "stage 0 in 5 moves: fewer than its fewest, 16"},
      {"one move", {0, 1}, kBuiltinFewest, "stage 1 in 1 move: fewer than its fewest, 20"},
      {"above the limit",
       {0, 0, 0, 0, 0, 0, 0, 61},
       kBuiltinFewest,
       "stage 7 in 61 moves: more than the 60 a play may take"},
      {"the first fault is named",
       {16, 99, 1},
       kBuiltinFewest,
       "stage 1 in 99 moves: more than the 60 a play may take"},
      {"a pack's stage", {3, 6}, pack, "stage 1 in 6 moves: fewer than its fewest, 7"},
      {"past a pack's last stage",
       {3, 7, 9},
       pack,
       "stage 2 in 9 moves: the pack has no such stage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(implausible_record(c.tesu.data(), c.fewest), c.told);
  }
}

}  // namespace
}  // namespace torikago::game
