// A recorded play typed back: the stage's digit after the menu's own wait, held while the
// watcher pauses there and typed at once by a step, as the play's keys are.

#include "pc98/key_playback.h"

#include <gtest/gtest.h>

#include <string>

namespace torikago::pc98 {
namespace {

// Every key typed by `now`, as a string.
std::string typed(KeyPlayback& p, KeyQueue& q, Micros now) {
  p.type_due(now, q);
  std::string out;
  while (!q.empty()) out += static_cast<char>(q.pop());
  return out;
}

// A play whose stage digit '3' is due 500 after the menu began reading at 100.
KeyPlayback reading_at_the_menu() {
  KeyPlayback p;
  p.load('3', 500, {{0, '4'}});
  p.reading(100);
  return p;
}

TEST(KeyPlayback, TheDigitComesAfterTheMenusWaitAndHoldsWhilePaused) {
  KeyQueue q;
  {
    SCOPED_TRACE("played on");
    KeyPlayback p = reading_at_the_menu();
    EXPECT_EQ(typed(p, q, 599), "");
    EXPECT_EQ(p.next_due(), 600);
    EXPECT_EQ(typed(p, q, 600), "3");
  }
  {
    SCOPED_TRACE("paused at the menu, then on");
    KeyPlayback p = reading_at_the_menu();
    p.pause(200);
    EXPECT_EQ(p.next_due(), std::nullopt);
    EXPECT_EQ(typed(p, q, 5000), "");
    p.go_on(1200);  // paused 1000: the rest of the wait is still to come
    EXPECT_EQ(p.next_due(), 1600);
    EXPECT_EQ(typed(p, q, 1600), "3");
  }
  {
    SCOPED_TRACE("stepped at the menu");
    KeyPlayback p = reading_at_the_menu();
    p.pause(200);
    p.step(300, q);
    EXPECT_EQ(typed(p, q, 300), "3");
    p.begin_play(400);
    p.go_on(400);
    EXPECT_EQ(typed(p, q, 400), "4");
  }
}

}  // namespace
}  // namespace torikago::pc98
