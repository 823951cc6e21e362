// The play loop: the move counter, the same-direction skip, B and R, the move limit, and
// keys typed ahead.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/sim_run.h"
#include "host/sim/captures.h"

namespace torikago::game::testing {
namespace {

// Text at column 58 of a row, as the play screen puts it there.
std::string at58(const std::string& text) {
  return std::string(57, ' ') + text;
}

// Stage 0 and then the given keys.
std::string stage0(const char* keys) {
  std::string all = "0";
  all += keys;
  return all;
}

// Stage 0 and sixty moves that leave it unsolved.
std::string sixty_unsolving_moves() {
  std::string keys = "0";
  for (int i = 0; i < 30; ++i) keys += "46";  // left, right: stage 0 stays unsolved
  return keys;
}

struct CounterCase {
  const char* keys;  // typed after the stage digit
  const char* counter;
};

const CounterCase kCounterCases[] = {
    {"", "第 1手"},
    {"4", "第 2手"},
    {"44", "第 2手"},    // the board already leans left: no move
    {"484", "第 4手"},   // left again after up is a move
    {"2", "第 2手"},     // the first move may go down although te[0] is down
    {"48b4", "第 2手"},  // after B the first left is in effect again
    {"48b48", "第 3手"},
    {"48B", "第 2手"},
    {"b", "第 1手"},  // nothing to take back at move 1
    {"r", "第 1手"},
    {"4848r", "第 1手"},
    {"4848R", "第 1手"},
    {"x7z5", "第 1手"},  // keys without meaning are dropped
    {"<left><up><right><down>", "第 5手"},
};

void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << "keys 0" << c.keys;
}

class MoveCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(MoveCounter, CountsOnlyMovesInEffect) {
  SimRun r;
  r.run(stage0(GetParam().keys));
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(r.row(14), at58(GetParam().counter));
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveCounter, ::testing::ValuesIn(kCounterCases),
                         [](const auto& run) { return "Case" + std::to_string(run.index); });

// With --redo, F plays again the moves B took back, each under its own number, until a new
// move (or R) ends it; without the option F is no key. Each run must end on the very screen,
// text and records of the run it stands for.
TEST(Redo, PlaysAgainWhatBTookBackUntilANewMove) {
  const std::string solve = kStage0In16;
  const struct {
    const char* name;
    std::string keys;     // typed after the stage digit, with --redo
    std::string same_as;  // the keys of the run without redo it must equal
    bool redo = true;
  } cases[] = {
      {"one take-back", "486bf", "486"},
      {"several", "486bbbfff", "486"},
      {"some of several", "486bbbf", "4"},
      {"none taken back", "486f", "486"},
      {"a new move ends it", "486bb2f", "42"},
      {"R ends it", "486rf", ""},
      {"the option off", "486bf", "48", false},
      {"a redone move counts as it was", solve.substr(0, 15) + "bf" + solve.substr(15) + "x",
       solve + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimRun with, without;
    Options o;
    o.redo = c.redo;
    with.run("0" + c.keys, {}, o);
    without.run("0" + c.same_as);
    ASSERT_TRUE(with.stopped_waiting());
    ASSERT_TRUE(without.stopped_waiting());
    EXPECT_EQ(with.m->text.dump(), without.m->text.dump());
    EXPECT_TRUE(sim::compose_screen(*with.m).rgb == sim::compose_screen(*without.m).rgb);
    EXPECT_EQ(with.records(), without.records());
  }
}

struct LimitCase {
  const char* name;
  const char* keys;  // typed after the 60 moves
  const char* row13;
  const char* row14;
};

// What the 22-column blank leaves to the right of a counter written over it.
constexpr const char* kBlankRest = "         　　 　";

const LimitCase kLimitCases[] = {
    {"Asks", "", "手数が多すぎます", "B,R,M のどれか押してね"},
    {"DropsOtherKeys", "<left>28q5x", "手数が多すぎます", "B,R,M のどれか押してね"},
    {"LowerB", "b", "", "第60手"},
    {"UpperB", "<left>B", "", "第60手"},
    {"LowerR", "r", "", "第 1手"},
    {"UpperR", "R", "", "第 1手"},
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MoveLimit, AsksForBRorMAndBlanksItsLinesAfter) {
  const LimitCase& c = GetParam();
  SimRun r;
  r.run(sixty_unsolving_moves() + c.keys);
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(r.row(13), *c.row13 ? at58(c.row13) : "");
  EXPECT_EQ(r.row(14), *c.row13 ? at58(c.row14) : at58(c.row14) + kBlankRest);
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(MoveLimit, MReturnsToTheMenuInEitherCase) {
  for (const char* m : {"m", "M"}) {
    SimRun r;
    r.run(sixty_unsolving_moves() + m);
    ASSERT_TRUE(r.stopped_waiting());
    EXPECT_EQ(count(r.console(), "０番から９番までの画面があります"), 2) << m;
    EXPECT_EQ(r.row(13), "") << m;
  }
}

TEST(MoveLimit, ASolveOnTheSixtiethMoveIsHandledLikeAnyOther) {
  // Forty-odd wandering moves, then a way out that catches the last bird on move 60.
  constexpr const char* kSolvedOn60 =
      "462682482464828624826268468262842826462824642824864868486868";
  ASSERT_EQ(std::string(kSolvedOn60).size(), 60u);
  SimRun r;
  r.run(stage0(kSolvedOn60));
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(count(r.console(), "もっと少ない手数でできる！"), 1);
  EXPECT_EQ(count(r.console(), "手数が多すぎます"), 0);
  EXPECT_EQ(r.records(), "60000000000000000000");
}

TEST(TypeAhead, KeysTypedDuringASlideAreCarriedOutAfterIt) {
  SimRun r;
  // Up is typed 10 ms into the slide to the left, which takes far longer.
  r.run("0<wait 1000>4<wait 10>8");
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_GT(r.time_of("第 2手"), 1010 * pc98::kMillisecond);
  EXPECT_EQ(r.row(14), at58("第 3手"));
}

// However a stage is left mid-play - by M, or by the window closed or a signal, which
// unwind the program from its key wait - the play so far goes to the host that keeps
// plays, once. A run the host stops (out of keys) is no play left.
TEST(KeptPlay, APlayLeftByClosingTheWindowIsKeptAsMKeepsOne) {
  const struct {
    const char* name;
    const char* keys;
    std::optional<pc98::Quit::Why> out_of_keys;  // thrown once the keys are typed
    int kept;
  } cases[] = {
      {"M", "06m", std::nullopt, 1},
      {"the window closed", "06", pc98::Quit::Why::Closed, 1},
      {"the run stopped", "06", pc98::Quit::Why::Stopped, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimRun r;
    std::vector<game::FinishedPlay> plays;
    sim::SimOptions options;
    r.keep = [&plays](const game::FinishedPlay& p) { plays.push_back(p); };
    options.out_of_keys = [&c]() -> std::optional<std::uint8_t> {
      if (c.out_of_keys) throw pc98::Quit{*c.out_of_keys};
      return std::nullopt;
    };
    r.run(c.keys, options);
    ASSERT_EQ(static_cast<int>(plays.size()), c.kept);
    if (c.kept == 0) continue;
    EXPECT_EQ(plays[0].stage, 0);
    EXPECT_FALSE(plays[0].solved);
    EXPECT_EQ(plays[0].moves, 1);
    EXPECT_NE(plays[0].replay.find("left after 1"), std::string::npos) << plays[0].replay;
  }
}

}  // namespace
}  // namespace torikago::game::testing
