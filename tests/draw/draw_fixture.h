#pragma once
// A machine on the fake host with its display device opened, and a few screen helpers.

#include <gtest/gtest.h>

#include <cstring>

#include "draw/display_device.h"
#include "draw/fake_host.h"
#include "pc98/machine.h"

namespace torikago::draw::testing {

struct DrawFixture : ::testing::Test {
  FakeHost host;
  pc98::Machine m{host};
  DisplayDevice d{m};

  DrawFixture() {
    std::int16_t gdriver = 0;
    std::int16_t gmode = 0;
    d.initgraph(&gdriver, &gmode, "");
  }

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
