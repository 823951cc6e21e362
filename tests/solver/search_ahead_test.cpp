// Hints searched on a thread of their own while the caller goes on (the desktop's key wait
// before the table is ready): a question asked without waiting returns at once, the wake
// comes from the thread once its answer is in, and the answer is the search's own; a move
// announced as it begins is searched meanwhile; a question no longer wanted gives way.

#include "solver/search_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "board/rules.h"
#include "solver/engine_play.h"
#include "solver/hint_service.h"

namespace torikago::solver {
namespace {

using testing::EnginePlay;

// The host's wake, as a test waits for it.
class Wakes {
 public:
  std::function<void()> waker() {
    return [this] {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++count_;
      woken_.notify_all();
    };
  }
  // Waits until `n` wakes came in all; false past a guard of a minute.
  bool wait_for(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return woken_.wait_for(lock, std::chrono::minutes(1), [&] { return count_ >= n; });
  }
  int count() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  int count_ = 0;
};

NextMove searched(const CompactStage& s, const board::Board& b) {
  return next_move(s, position_of(s, b), moves_left(b));
}

// A move that changes the board and leaves the solve the answer `known` follows: the
// question after it is a new one.
int off_the_solve(const CompactStage& s, const board::Board& b, const NextMove& known) {
  int d = 1;
  while (d == known.direction || tilt(s, position_of(s, b), d) == position_of(s, b)) ++d;
  return d;
}

// Stage 7, whose table takes a second and more: every question below comes before it.
class SearchAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    make_compact_stage(s, play.c, 7);
    play.start(7);
    hints.answer_on_a_thread(wakes.waker());
    hints.start(play.c, 7, HintService::Builder::kThread, {}, 2);
  }
  // Makes move `d` and checks that the question after it is answered already (`when`), as
  // the search answers it.
  void expect_answered_after_move(int d, const char* when) {
    ASSERT_EQ(play.move(d), 0);
    hints.forget();
    const std::optional<NextMove> after = hints.ask_without_waiting(play.b);
    ASSERT_TRUE(after) << when;
    EXPECT_EQ(*after, searched(s, play.b));
  }
  CompactStage s;
  EnginePlay play;
  Wakes wakes;
  HintService hints;
};

TEST_F(SearchAhead, AnswersOnItsThreadThenSearchesEachNextMoveWhileThePlayerThinks) {
  EXPECT_FALSE(hints.ask_without_waiting(play.b)) << "the caller never waits for a search";
  ASSERT_TRUE(wakes.wait_for(1));
  EXPECT_TRUE(hints.take_answer_in());
  const std::optional<NextMove> first = hints.ask_without_waiting(play.b);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, searched(s, play.b));

  // Every move but the solve's (which the solve answers) gets its answer meanwhile, one
  // wake each.
  const Position here = position_of(s, play.b);
  int next_moves = 0;
  for (int d = 1; d <= 4; ++d) {
    const Position after = tilt(s, here, d);
    next_moves += d != first->direction && after != here && after.birds != 0;
  }
  ASSERT_TRUE(wakes.wait_for(1 + next_moves));
  expect_answered_after_move(off_the_solve(s, play.b, *first), "searched while the player thought");
  hints.leave();
}

TEST_F(SearchAhead, SearchesTheMoveAnnouncedAsItsSlideBegins) {
  EXPECT_FALSE(hints.ask_without_waiting(play.b));
  const Position here = position_of(s, play.b);
  int d = 1;
  while (tilt(s, here, d) == here) ++d;
  hints.expect(play.b, d);  // the question about the start is given up for it
  ASSERT_TRUE(wakes.wait_for(wakes.count() + 1));
  expect_answered_after_move(d, "searched during the slide");
  hints.leave();
}

TEST_F(SearchAhead, AQuestionNoLongerWantedGivesWay) {
  EXPECT_FALSE(hints.ask_without_waiting(play.b));
  ASSERT_EQ(play.move(4), 0);  // a key came first: the next question is another board's
  hints.forget();
  EXPECT_FALSE(hints.ask_without_waiting(play.b));
  ASSERT_TRUE(wakes.wait_for(wakes.count() + 1));  // the one given up tells nothing from now
  const std::optional<NextMove> got = hints.ask_without_waiting(play.b);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, searched(s, play.b));

  // H waits for the question out about its own board (where the table, a second later,
  // is not ready yet), and leaving stops the one out at once.
  ASSERT_EQ(play.move(off_the_solve(s, play.b, *got)), 0);
  hints.forget();
  hints.ask_without_waiting(play.b);
  const NextMove hint = hints.ask(play.b);
  EXPECT_EQ(hint, searched(s, play.b));
  ASSERT_EQ(play.move(off_the_solve(s, play.b, hint)), 0);
  hints.forget();
  hints.ask_without_waiting(play.b);
  hints.leave();
}

// Without a wake every question is answered on the caller's thread, as always.
TEST(SearchAheadOff, WithoutAWakeTheAnswerIsWaitedFor) {
  EnginePlay play;
  play.start(7);
  HintService hints;
  hints.start(play.c, 7, HintService::Builder::kFirstQuestion);
  const std::optional<NextMove> got = hints.ask_without_waiting(play.b);
  ASSERT_TRUE(got);
  CompactStage s;
  make_compact_stage(s, play.c, 7);
  EXPECT_EQ(*got, searched(s, play.b));
  EXPECT_EQ(hints.hint_without_waiting(play.b), got);
}

}  // namespace
}  // namespace torikago::solver
