#pragma once
// A machine on the simulation host with its display device opened, and a few screen
// helpers. The host shows every changed screen at the wait after the change (a display
// of 1 µs frames): the fixture counts them and hands each to on_present.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "draw/display_device.h"
#include "host/posix/posix_storage.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"

namespace torikago::draw::testing {

// The simulation host, whose clock's seconds a test may give as a function of the time
// instead (a clock that steps irregularly).
class DrawHost final : public sim::SimHost {
 public:
  using sim::SimHost::SimHost;
  std::function<int(pc98::Micros)> seconds;

  pc98::TimeOfDay time_of_day(pc98::Micros t) const override {
    if (!seconds) return sim::SimHost::time_of_day(t);
    pc98::TimeOfDay d;
    d.ti_sec = static_cast<std::uint8_t>(seconds(t));
    return d;
  }
};

// Opens the display as the game's start-up does: the linked-in driver, its one mode.
inline void open_graphics(DisplayDevice& d) {
  std::int16_t gdriver = 0;
  std::int16_t gmode = 0;
  d.initgraph(&gdriver, &gmode, "");
}

// Options that hand every changed screen, at the wait after the change, to `present`.
inline sim::SimOptions every_change_to(std::function<void(const pc98::Machine&)> present) {
  sim::SimOptions o;
  o.frame_period = 1;
  o.present = [present = std::move(present)](pc98::Micros, const pc98::Machine& m) { present(m); };
  return o;
}

// The same options with the game's files in `files`.
inline sim::SimOptions with_files(sim::SimOptions o, pc98::Storage& files) {
  o.storage = &files;
  return o;
}

struct DrawFixture : ::testing::Test {
  int presented = 0;
  std::function<void(const pc98::Machine&)> on_present;
  host::PosixStorage files;  // the current folder's: a test writes the picture file there
  DrawHost host{with_files(every_change_to([this](const pc98::Machine& shown) {
                             ++presented;
                             if (on_present) on_present(shown);
                           }),
                           files)};
  pc98::Machine m{host};
  DisplayDevice d{m};

  DrawFixture() { open_graphics(d); }

  int px(int x, int y) const { return m.vram.px[y][x]; }
  void fill_screen(int c) { std::memset(m.vram.px, c, sizeof m.vram.px); }
  // Pixels of colour c in the rectangle, corners inclusive.
  long count(int c, int l = 0, int t = 0, int r = pc98::kScreenWidth - 1,
             int b = pc98::kScreenHeight - 1) const {
    long n = 0;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) n += m.vram.px[y][x] == c;
    return n;
  }
};

inline bool same_screen(const pc98::GraphicsMemory& a, const pc98::GraphicsMemory& b) {
  return std::memcmp(a.px, b.px, sizeof a.px) == 0;
}

}  // namespace torikago::draw::testing
