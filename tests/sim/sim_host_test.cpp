// The simulation host: the key script, type-ahead, and how a run ends.

#include "host/sim/sim_host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/sim/key_script.h"
#include "pc98/machine.h"

namespace torikago::sim {
namespace {

using pc98::kMillisecond;
using pc98::Quit;

struct ScriptCase {
  const char* name;
  std::string text;
  // Ignored when error is set, since the test then returns before it compares keys.
  std::vector<std::pair<int, int>> keys;  // (ms, byte)
  std::string error;                      // a part of the expected error, or ""
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ScriptCase's namespace.
// Failures then show the case's name instead of a dump of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyScriptParse : public testing::TestWithParam<ScriptCase> {};

// A case with an error text checks only that parse_key_script's message contains it. The other
// cases run the text through both parsers and expect the same list of keys from each.
TEST_P(KeyScriptParse, GivesKeysOrError) {
  const ScriptCase& c = GetParam();
  const KeyScript s = parse_key_script(c.text);
  if (!c.error.empty()) {
    EXPECT_NE(s.error.find(c.error), std::string::npos) << s.error;
    return;
  }
  EXPECT_EQ(s.error, "");
  std::vector<std::pair<int, int>> got;
  // Key times are divided down to whole milliseconds to match the units of the table.
  for (const ScriptedKey& k : s.keys)
    got.emplace_back(static_cast<int>(k.at / kMillisecond), k.byte);
  EXPECT_EQ(got, c.keys);
  // The compact form of a long script holds the same keys at the same times.
  const KeyTapeScript t = parse_key_tape(c.text);
  EXPECT_EQ(t.error, "");
  std::vector<std::pair<int, int>> taped;
  for (std::size_t i = 0; i < t.tape.size(); ++i)
    taped.emplace_back(static_cast<int>(t.tape.at(i) / kMillisecond), t.tape.byte(i));
  EXPECT_EQ(taped, c.keys);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits only. Waits are relative and add up for all later keys: in
// WaitsAddUp, 100, 0 and 2500 put the last key at 2600 ms.
INSTANTIATE_TEST_SUITE_P(
    Sim, KeyScriptParse,
    testing::Values(
        ScriptCase{"Plain", "1q", {{0, '1'}, {0, 'q'}}, ""},
        ScriptCase{"Cursor", "<left><up><right><down>", {{0, 8}, {0, 11}, {0, 12}, {0, 10}}, ""},
        ScriptCase{
            "Named", "<esc><enter><space><lt>", {{0, 0x1B}, {0, 0x0D}, {0, ' '}, {0, '<'}}, ""},
        ScriptCase{"Hex", "<x00><xfF><x7E>", {{0, 0}, {0, 255}, {0, 0x7E}}, ""},
        ScriptCase{"LoneCloseIsAKey", ">", {{0, '>'}}, ""},
        ScriptCase{"WaitsAddUp",
                   "a<wait 100>b<wait 0>c<wait 2500>d",
                   {{0, 'a'}, {100, 'b'}, {100, 'c'}, {2600, 'd'}},
                   ""},
        ScriptCase{"Empty", "", {}, ""},
        ScriptCase{"UnknownName", "1<home>", {}, "unknown key name <home>"},
        ScriptCase{"CaseMatters", "<LEFT>", {}, "<LEFT>"},
        ScriptCase{"Unclosed", "ab<left", {}, "unclosed"},
        ScriptCase{"HexTooShort", "<x5>", {}, "<x5>"},
        ScriptCase{"HexNotHex", "<xZZ>", {}, "<xZZ>"},
        ScriptCase{"WaitWithoutTime", "<wait >", {}, "bad wait"},
        ScriptCase{"WaitNegative", "<wait -5>", {}, "bad wait"},
        ScriptCase{"WaitNotANumber", "<wait 1s>", {}, "bad wait"}),
    [](const testing::TestParamInfo<ScriptCase>& i) { return std::string(i.param.name); });

TEST(SimHost, ClockStartParses) {
  struct Case {
    const char* text;
    bool ok;
    int h, m, s, hund;
  };
  // The refused texts include an hour and a minute one past their range, a one-digit minute, a
  // one-digit fraction, wrong separators and an empty text. Hundredths may be left out, but when
  // given they need two digits.
  for (const Case& c :
       {Case{"12:00:59", true, 12, 0, 59, 0}, Case{"23:59:59.99", true, 23, 59, 59, 99},
        Case{"00:00:00", true, 0, 0, 0, 0}, Case{"24:00:00", false, 0, 0, 0, 0},
        Case{"12:60:00", false, 0, 0, 0, 0}, Case{"12:0:05", false, 0, 0, 0, 0},
        Case{"12:00:05.5", false, 0, 0, 0, 0}, Case{"12-00-05", false, 0, 0, 0, 0},
        Case{"", false, 0, 0, 0, 0}}) {
    // Starts from values that no accepted case has as its hour, so that a refused text which still
    // wrote the hour would show up.
    ClockStart clock{1, 2, 3, 4};
    EXPECT_EQ(parse_clock_start(c.text, clock), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(clock.hour, c.h) << c.text;
      EXPECT_EQ(clock.minute, c.m) << c.text;
      EXPECT_EQ(clock.second, c.s) << c.text;
      EXPECT_EQ(clock.hundredth, c.hund) << c.text;
    } else {
      EXPECT_EQ(clock.hour, 1) << "a refused text changed the clock: " << c.text;
    }
  }
}

TEST(SimHost, TimeOfDayRunsWithVirtualTimeAndWrapsAtMidnight) {
  SimOptions o;
  o.clock = {23, 59, 58, 50};
  SimHost host(o);
  // 1.499999 s after 23:59:58.50 is 23:59:59.999999. The hundredths are cut off, not rounded, so
  // they read 99; one microsecond later every field is back to zero.
  const pc98::TimeOfDay a = host.time_of_day(1'499'999);
  EXPECT_EQ(a.ti_hour, 23);
  EXPECT_EQ(a.ti_min, 59);
  EXPECT_EQ(a.ti_sec, 59);
  EXPECT_EQ(a.ti_hund, 99);
  const pc98::TimeOfDay b = host.time_of_day(1'500'000);
  EXPECT_EQ(b.ti_hour, 0);
  EXPECT_EQ(b.ti_min, 0);
  EXPECT_EQ(b.ti_sec, 0);
  EXPECT_EQ(b.ti_hund, 0);
}

// Takes over only the keys and leaves the parser's error aside, so the script passed in must be
// well formed.
SimOptions with_keys(const std::string& script) {
  SimOptions o;
  o.keys = parse_key_script(script).keys;
  return o;
}

TEST(SimHost, KeysTypedAheadWaitInOrder) {
  // The keys fall due at 0, 0, 100 and 1000 ms. The wait to 500 ms passes the first three, which
  // must stay queued, while the last is still to come.
  SimHost host(with_keys("ab<wait 100>c<wait 900>d"));
  pc98::Machine m(host);
  m.wait_until(500 * kMillisecond);
  EXPECT_EQ(m.read_key(), 'a');
  EXPECT_EQ(m.read_key(), 'b');
  EXPECT_EQ(m.read_key(), 'c');
  EXPECT_EQ(m.now(), 500 * kMillisecond);  // nothing waited for keys already there
  EXPECT_EQ(m.read_key(), 'd');
  EXPECT_EQ(m.now(), 1000 * kMillisecond);  // this one came at its time
}

// Keys given one by one (in any order) and a compact tape are typed together in time
// order; at one time the tape's keys come first, then the others in the order given.
TEST(SimHost, KeysAndTapeAreTypedInTimeOrder) {
  SimOptions o;
  o.tape = parse_key_tape("ab<wait 100>c").tape;
  // Deliberately out of order. At time 0 come the tape's a and b, then y and w as listed; z
  // follows at 50 ms; at 100 ms the tape's c comes before x. That gives "abywzcx", and the clock
  // stops at 100 ms.
  o.keys = {{100 * kMillisecond, 'x'}, {0, 'y'}, {50 * kMillisecond, 'z'}, {0, 'w'}};
  SimHost host(o);
  pc98::Machine m(host);
  std::string typed;
  for (int i = 0; i < 7; ++i) typed += static_cast<char>(m.read_key());
  EXPECT_EQ(typed, "abywzcx");
  EXPECT_EQ(m.now(), 100 * kMillisecond);
  EXPECT_TRUE(host.script_done());
}

struct Ticker {
  pc98::Machine* m;
  int shots = 0;
  // Arms itself again at every call, so there is always a timer pending. A run that waited for
  // timers to run out would never end.
  static void step(void* p) {
    auto* t = static_cast<Ticker*>(p);
    ++t->shots;
    t->m->arm_timer(t->m->now() + pc98::kTick, {&Ticker::step, t});
  }
};

TEST(SimHost, RunStopsWhenNoKeyWillComeDespiteMusic) {
  SimHost host(with_keys("x"));
  pc98::Machine m(host);
  Ticker music{&m};
  m.arm_timer(pc98::kTick, {&Ticker::step, &music});
  EXPECT_EQ(m.read_key(), 'x');
  // Delays and pauses go on without keys; only a key wait ends the run.
  m.wait_until(3000 * kMillisecond);
  // One shot for each tick of about 10 ms over the 3000 ms, which shows that timers are served
  // during a plain wait.
  EXPECT_EQ(music.shots, 300);
  try {
    m.read_key();
    // FAIL records the failure and returns from the test, so the catch below sees only what
    // read_key throws.
    FAIL() << "read_key returned with no key left";
  } catch (const Quit& q) {
    EXPECT_EQ(q.why, Quit::Why::Stopped);
  }
  // The hopeless key wait ends at once, without moving the clock on to the next timer.
  EXPECT_EQ(host.now(), 3000 * kMillisecond);
}

TEST(SimHost, TimeLimitEndsTheRunAtTheLimit) {
  struct Case {
    bool key_wait;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    // The key is due at 5000 ms, well past the limit. In the key-wait case a key is therefore
    // still to come, and the reason must be TimeLimit, not Stopped.
    SimOptions o = with_keys("<wait 5000>k");
    o.time_limit = 2000 * kMillisecond;
    SimHost host(o);
    pc98::Machine m(host);
    try {
      if (c.key_wait) {
        m.read_key();
      } else {
        m.wait_until(3000 * kMillisecond);
      }
      FAIL() << "ran past the limit";
    } catch (const Quit& q) {
      EXPECT_EQ(q.why, Quit::Why::TimeLimit);
    }
    // The clock stops exactly on the limit, not at the 3000 ms asked for or at the key's 5000.
    EXPECT_EQ(host.now(), 2000 * kMillisecond);
  }
}

// The limit is inclusive: a wait that ends right on it returns normally, and only one reaching
// beyond it throws Quit.
TEST(SimHost, WaitUpToTheLimitIsAllowed) {
  SimOptions o;
  o.time_limit = 2000 * kMillisecond;
  SimHost host(o);
  pc98::Machine m(host);
  m.wait_until(2000 * kMillisecond);
  EXPECT_EQ(host.now(), 2000 * kMillisecond);
}

// open_display returns an empty string for success and otherwise the reason. A display_failure set
// in the options is handed back word for word, and the display stays closed.
TEST(SimHost, DisplayOpensOrFailsWithItsReason) {
  SimHost ok;
  EXPECT_EQ(ok.open_display(), "");
  EXPECT_TRUE(ok.display_open());
  ok.close_display();
  EXPECT_FALSE(ok.display_open());

  SimOptions o;
  o.display_failure = "no graphics hardware";
  SimHost failing(o);
  EXPECT_EQ(failing.open_display(), "no graphics hardware");
  EXPECT_FALSE(failing.display_open());
}

// The console's text is kept only when asked for, since a long run would pile it up.
TEST(SimHost, ConsoleGetsEveryTextWhenAsked) {
  for (const bool keep : {true, false}) {
    SimOptions o;
    o.keep_console = keep;
    SimHost host(o);
    pc98::Machine m(host);
    // The width of two pads the 7 with a space, which makes 8 bytes of UTF-8: three for each kanji
    // plus the space and the digit. The substr below cuts the screen dump at that length.
    m.printf("第%2d手", 7);
    m.write_text("\n終");
    EXPECT_EQ(host.console(), keep ? "第 7手\n終" : "");
    EXPECT_EQ(m.text.dump().substr(0, 8), "第 7手");  // the screen has it either way
  }
}

}  // namespace
}  // namespace torikago::sim
