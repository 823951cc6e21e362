// Hints and the dead-end warning, played on the simulation host.

#include <gtest/gtest.h>

#include <string>

#include "board/catalogue.h"
#include "board/rules.h"
#include "game/sim_run.h"
#include "solver/hint_service.h"
#include "solver/hints_elsewhere.h"
#include "solver/next_move.h"
#include "solver/solve.h"

namespace torikago::game::testing {
namespace {

constexpr int kHintRow = 22;
constexpr const char* kDeadEnd = "この局面からはもう解けません";
constexpr const char* kDirectionKeys = "?4862";  // direction code -> its key
const std::string kArrows[] = {"", "←", "↑", "→", "↓"};

Options hints_on() {
  Options o;
  o.hints = true;
  return o;
}

// The direction code of the hint arrow on the screen, 0 if none shows.
int hinted_direction(const pc98::Machine& m) {
  const std::string row = text_row(m, kHintRow);
  for (int d = 1; d <= 4; ++d) {
    if (row.find("ヒント " + kArrows[d]) != std::string::npos) return d;
  }
  return 0;
}

const solver::Solution& fewest(int stage) {
  static const auto solutions = [] {
    board::Catalogue c;
    board::data_yomi(c);
    solver::Solver s;
    std::vector<solver::Solution> all;
    for (int i = 0; i < board::kStages; ++i) all.push_back(s.solve(c, i));
    return all;
  }();
  return solutions[static_cast<std::size_t>(stage)];
}

// A player who presses H before every move and plays what it shows, from the start and
// after a wrong first move, solves the stage in its fewest moves from there; the hinted
// play leaves the records file as it was.
class FollowingHints : public ::testing::TestWithParam<int> {};

TEST_P(FollowingHints, SolvesInTheFewestMovesAndRecordsNothing) {
  const int stage = GetParam();
  const solver::Solution& best = fewest(stage);
  ASSERT_TRUE(best.solved);
  SimRun r("12345678901234567890");
  int moves = 0;
  int first_hint = 0;
  bool done = false;
  r.react = [&](const pc98::Machine& m) -> int {
    if (done) return text_row(m, 10).empty() ? 'x' : 'q';  // completion, then the menu
    if (text_row(m, 14).find("第") == std::string::npos) {
      done = moves > 0;
      return done ? 'x' : '0' + stage;
    }
    const int d = hinted_direction(m);
    if (d == 0) return 'h';
    if (first_hint == 0) first_hint = d;
    ++moves;
    return kDirectionKeys[d];
  };
  r.run("", {}, hints_on());
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(first_hint, best.moves[0]);
  EXPECT_EQ(moves, best.fewest);
  EXPECT_EQ(count(r.console(), "ヒントを使ったので記録なし"), 1);
  EXPECT_EQ(r.records(), "12345678901234567890");
}

INSTANTIATE_TEST_SUITE_P(Stages, FollowingHints, ::testing::Range(0, board::kStages));

// The fewest moves from the position after `keys` (direction keys) on stage `stage`.
int fewest_after(int stage, const std::string& keys) {
  board::Catalogue c;
  board::data_yomi(c);
  board::Board b;
  board::hokosettei(b);
  b.men = static_cast<std::int16_t>(stage);
  board::NullView none;
  board::syoki(b, c, none);
  b.st = 1;
  for (char key : keys) {
    board::ugokasu(b, c, static_cast<int>(std::string(kDirectionKeys).find(key)), none);
    ++b.st;
  }
  return solver::next_move(c, b).fewest;
}

TEST(Hints, AfterAWrongMoveStillLeadToTheFewestFinishFromThere) {
  // Stage 0 solves in 16 from the start, beginning up; the hints after a first move right
  // finish in the fewest moves from there.
  const int rest = fewest_after(0, "6");
  ASSERT_GT(rest, 0);
  SimRun r;
  int moves = 0;
  bool done = false;
  r.react = [&](const pc98::Machine& m) -> int {
    if (done) return text_row(m, 10).empty() ? 'x' : 'q';
    if (text_row(m, 14).find("第") == std::string::npos) {
      done = moves > 0;
      return done ? 'x' : '0';
    }
    if (moves == 0) {
      ++moves;
      return '6';
    }
    const int d = hinted_direction(m);
    if (d == 0) return 'h';
    ++moves;
    return kDirectionKeys[d];
  };
  r.run("", {}, hints_on());
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(moves, 1 + rest);
  EXPECT_EQ(r.records(), kFreshRecords);
}

TEST(Hints, TheArrowStaysUntilTheNextKeyAndHOffDoesNothing) {
  SimRun r;
  r.run("0h", {}, hints_on());
  EXPECT_EQ(hinted_direction(*r.m), fewest(0).moves[0]);
  SimRun after;
  after.run("0hr", {}, hints_on());  // R at move 1 changes nothing, but is a key
  EXPECT_EQ(hinted_direction(*after.m), 0);
  SimRun off;
  off.run("0h");
  EXPECT_EQ(off.console().find("ヒント"), std::string::npos);
  EXPECT_EQ(off.row(14), "                                                         第 1手");
}

// Stage 4's first move left leaves it unsolvable for good: told at once, gone after B.
TEST(DeadEnd, IsToldAfterTheMoveAndClearsWhenBMakesItSolvable) {
  SimRun r;
  r.run("44", {}, hints_on());
  EXPECT_EQ(r.row(kHintRow), std::string(51, ' ') + kDeadEnd);
  SimRun h;
  h.run("44h", {}, hints_on());  // H from a dead end gives the warning, not an arrow
  EXPECT_EQ(h.row(kHintRow), std::string(51, ' ') + kDeadEnd);
  SimRun back;
  back.run("44b", {}, hints_on());
  EXPECT_EQ(back.row(kHintRow), "");
  SimRun off;
  off.run("44");
  EXPECT_EQ(off.console().find(kDeadEnd), std::string::npos);
}

// Helpers beside the game (the page's) whose answers come in late: each is the game's own
// search's, but a question put without waiting gets one only once `in` is set.
struct LateHelpers final : solver::HintsElsewhere {
  void start(const board::Catalogue& c, const board::Board& start) override {
    own.start(c, start, solver::HintService::Builder::kFirstQuestion);
  }
  solver::NextMove ask(const board::Board& b) override {
    ++asked;
    posed = false;
    own.forget();
    return own.ask(b);
  }
  std::optional<solver::NextMove> try_ask(const board::Board& b) override {
    if (!in) {
      posed = true;
      return std::nullopt;
    }
    return ask(b);
  }
  void leave() override { own.leave(); }
  bool answer_in() const { return posed && in; }

  solver::HintService own;
  bool posed = false;  // a question waits for its answer
  bool in = false;
  int asked = 0;
};

// The dead-end check after a move holds no key while the helpers search: the program waits
// for the next key with the warning not yet told, and tells it when their answer comes in;
// an H meanwhile waits for that answer, which settles the check too (one question).
TEST(DeadEnd, WaitsForNoHelperAndIsToldWhenTheirAnswerComes) {
  for (const char* first : {"", "h"}) {
    SCOPED_TRACE(first);
    LateHelpers helpers;
    SimRun r;
    r.helpers = &helpers;
    r.answer_in = [&] { return helpers.answer_in(); };
    std::vector<std::string> rows;
    r.react = [&](const pc98::Machine& m) -> int {
      rows.push_back(text_row(m, kHintRow));
      if (rows.size() == 1 && *first != 0) return *first;
      helpers.in = true;
      return -1;
    };
    r.run("44", {}, hints_on());
    EXPECT_TRUE(r.stopped_waiting());
    const std::string told = std::string(51, ' ') + kDeadEnd;
    EXPECT_EQ(rows, (std::vector<std::string>{"", told}));
    EXPECT_EQ(helpers.asked, 1);
  }
}

// The moves left count: on stage 0, up and down in turn come back to the same two
// positions, so the one after down needs the same moves however often it is reached -
// until fewer than that are left.
TEST(DeadEnd, CountsTheMoveLimit) {
  const int needs = fewest_after(0, "82");
  ASSERT_EQ(fewest_after(0, "828282"), needs);
  const int pairs = (board::kMoveLimit - needs) / 2;  // the most that still leave enough
  std::string keys = "0";
  for (int i = 0; i < pairs; ++i) keys += "82";
  SimRun before;
  before.run(keys, {}, hints_on());
  EXPECT_EQ(before.row(kHintRow), "");
  SimRun r;
  r.run(keys + "82", {}, hints_on());
  EXPECT_EQ(r.row(kHintRow), std::string(51, ' ') + kDeadEnd);
}

}  // namespace
}  // namespace torikago::game::testing
