// The interval timer and the clock, as the machine runs them inside its waits.

#include <gtest/gtest.h>

#include <vector>

#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "pc98/storage_memory.h"

namespace torikago::pc98 {
namespace {

// A host like a real one: every wait overshoots its deadline a little.
class LateHost : public Host {
 public:
  std::string open_display() override { return {}; }
  void close_display() override {}
  Micros now() const override { return now_; }
  void wait(Micros deadline, bool /*until_key*/) override {
    if (deadline == kForever) throw Quit{Quit::Why::Stopped};
    now_ = std::max(now_, deadline + 1700);
  }
  TimeOfDay time_of_day(Micros) const override { return {}; }
  Storage& storage() override { return storage_; }

 private:
  Micros now_ = 0;
  MemoryStorage storage_;
};

// A chain of shots, three ticks apart, re-armed from inside the callback.
struct Chain {
  explicit Chain(Machine* machine) : m(machine) {}
  Machine* m;
  std::vector<Micros> seen;       // now() inside each call
  std::vector<Micros> host_seen;  // the host's clock at each call
  static void step(void* p) {
    auto* c = static_cast<Chain*>(p);
    c->seen.push_back(c->m->now());
    c->host_seen.push_back(c->m->host().now());
    c->m->arm_timer(c->m->now() + 3 * kTick, c->callback());
  }
  TimerCallback callback() { return {&Chain::step, this}; }
};

TEST(Pc98Timer, ChainFiresOnWholeTicksWithoutDrift) {
  LateHost host;
  Machine m(host);
  Chain chain(&m);
  m.arm_timer(3 * kTick, chain.callback());
  // The main flow draws and pauses in steps that do not line up with the ticks.
  while (m.now() < 1000 * kMillisecond) {
    m.charge(1234);
    m.wait_until(m.now() + 7777);
  }
  ASSERT_GE(chain.seen.size(), 30u);
  for (std::size_t i = 0; i < chain.seen.size(); ++i) {
    EXPECT_EQ(chain.seen[i], static_cast<Micros>(i + 1) * 3 * kTick) << "shot " << i;
    EXPECT_GE(chain.host_seen[i], chain.seen[i]) << "a shot fired early";
  }
}

TEST(Pc98Timer, ShotFiresDuringKeyWait) {
  sim::SimOptions o;
  o.keys = {{1000 * kMillisecond, 'k'}};
  sim::SimHost host(o);
  Machine m(host);
  Chain chain(&m);
  m.arm_timer(3 * kTick, chain.callback());
  EXPECT_EQ(m.read_key(), 'k');
  EXPECT_EQ(m.now(), 1000 * kMillisecond);
  EXPECT_EQ(chain.seen.size(), 33u);  // 30 ms, 60 ms, ... 990 ms
}

struct Count {
  explicit Count(Machine* machine) : m(machine) {}
  Machine* m;
  int calls = 0;
  Micros at = -1;
  static void hit(void* p) {
    auto* c = static_cast<Count*>(p);
    ++c->calls;
    c->at = c->m->now();
  }
  TimerCallback callback() { return {&Count::hit, this}; }
};

TEST(Pc98Timer, ArmingReplacesThePendingShot) {
  sim::SimHost host;
  Machine m(host);
  Count first(&m), second(&m);
  m.arm_timer(50 * kMillisecond, first.callback());
  const TimerCallback before = m.arm_timer(80 * kMillisecond, second.callback());
  EXPECT_EQ(before.context, &first);
  m.wait_until(200 * kMillisecond);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.at, 80 * kMillisecond);
  EXPECT_FALSE(m.timer().pending);
}

TEST(Pc98Timer, NoCallbackAfterDisarming) {
  sim::SimHost host;
  Machine m(host);
  Chain chain(&m);
  m.arm_timer(kTick, chain.callback());
  m.wait_until(95 * kMillisecond);
  const std::size_t fired = chain.seen.size();
  // Disarm the way the music stop does: a one-tick shot without callback, waited for.
  const Micros due = m.now() + kTick;
  m.arm_timer(due, {});
  m.wait_until(due);
  EXPECT_FALSE(m.timer().pending);
  m.wait_until(10'000 * kMillisecond);
  EXPECT_EQ(chain.seen.size(), fired);
}

TEST(Pc98Timer, DrawingCostBecomesTimeAtTheNextWait) {
  sim::SimHost host;
  Machine m(host);
  m.charge(5 * kMillisecond);
  EXPECT_EQ(m.now(), 5 * kMillisecond);
  EXPECT_EQ(host.now(), 0);
  m.wait_until(2 * kMillisecond);  // already past: the wait only settles the cost
  EXPECT_EQ(host.now(), 5 * kMillisecond);
  EXPECT_EQ(m.now(), 5 * kMillisecond);

  // A key read settles the cost too, even with the key already there.
  m.keys.push('k');
  m.charge(3 * kMillisecond);
  EXPECT_EQ(m.read_key(), 'k');
  EXPECT_EQ(host.now(), 8 * kMillisecond);
}

TEST(Pc98Clock, SecondWrapsFrom59To0) {
  sim::SimOptions o;
  o.clock = {12, 0, 59, 0};
  sim::SimHost host(o);
  Machine m(host);
  TimeOfDay t;
  m.gettime(t);
  EXPECT_EQ(t.ti_sec, 59);
  int polls = 1;
  const std::uint8_t first = t.ti_sec;
  while (t.ti_sec == first) {
    m.gettime(t);
    ++polls;
  }
  // Each poll is one millisecond of waiting, so a polling loop sees the second turn.
  EXPECT_EQ(t.ti_sec, 0);
  EXPECT_EQ(t.ti_min, 1);
  EXPECT_EQ(t.ti_hour, 12);
  EXPECT_EQ(polls, 1000);
  EXPECT_EQ(m.now(), 1000 * kMillisecond);
}

}  // namespace
}  // namespace torikago::pc98
