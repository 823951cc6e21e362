// What a sound output hears of the beeper: its events in order on the output's clock,
// and a switch-on with its switch-off a moment later heard as one click.

#include "pc98/heard_beeper.h"

#include <gtest/gtest.h>

#include <vector>

namespace torikago::pc98 {
namespace {

struct Placed {
  bool on;
  Micros at;      // the output time the event is given
  Micros expect;  // where the record keeps it
};

struct Case {
  const char* name;
  std::vector<Placed> events;
};

TEST(HeardBeeper, KeepsTheOrderAndJoinsAClickIntoOneInstant) {
  const Case kCases[] = {
      {"ToneAsGiven", {{true, 1000, 1000}, {false, 5000, 5000}}},
      {"ClickJoined", {{true, 1000, 1000}, {false, 1300, 1000}}},
      {"JustOverTheWindowIsATone", {{true, 1000, 1000}, {false, 2000, 2000}}},
      {"ACorrectionNeverReorders", {{true, 3000, 3000}, {false, 2500, 3000}, {true, 2800, 3000}}},
      {"NeverBeforeTheStart", {{true, -400, 0}, {false, 9000, 9000}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeardBeeper heard;
    for (const Placed& p : c.events) heard.add({0, p.on, 440}, p.at);
    const auto& kept = heard.record().events();
    ASSERT_EQ(kept.size(), c.events.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].on, c.events[i].on) << i;
      EXPECT_EQ(kept[i].t, c.events[i].expect) << i;
    }
  }
}

TEST(HeardBeeper, ARestartForgetsTheRecordAndTheClockButKeepsTheObject) {
  HeardBeeper heard;
  const Beeper* record = &heard.record();
  heard.add({0, true, 440}, 50'000);
  heard.restart();
  heard.add({0, true, 880}, 10);  // before the old clock's last event: kept where given
  EXPECT_EQ(&heard.record(), record);
  ASSERT_EQ(heard.record().events().size(), 1u);
  EXPECT_EQ(heard.record().events()[0].t, 10);
  EXPECT_EQ(heard.record().pitch(), 880u);
}

}  // namespace
}  // namespace torikago::pc98
