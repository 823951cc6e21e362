// Flood fill: every pixel 4-connected to the seed that is not of the border colour takes
// the fill colour. A scanline fill with a fixed stack of run starts; should the stack
// ever run full, the dropped runs are found again by sweeping the screen for unfilled
// pixels next to filled ones, so the result never depends on the stack's size.

#include <array>
#include <bitset>
#include <cstdint>

#include "draw/display_device.h"
#include "draw/draw_cost.h"

namespace torikago::draw {

using pc98::kScreenHeight;
using pc98::kScreenWidth;

namespace {

struct Seed {
  std::int16_t x;
  std::int16_t y;
};

class Filler {
 public:
  Filler(pc98::GraphicsMemory& vram, int border, int colour)
      : vram_(vram),
        border_(static_cast<std::uint8_t>(border)),
        colour_(static_cast<std::uint8_t>(colour)) {}

  long fill(int x, int y) {
    push(x, y);
    for (;;) {
      drain();
      if (!overflowed_) break;
      overflowed_ = false;
      sweep();
    }
    return filled_;
  }

 private:
  bool open(int x, int y) const { return !done_[index(x, y)] && vram_.px[y][x] != border_; }
  static int index(int x, int y) { return y * kScreenWidth + x; }

  void push(int x, int y) {
    if (top_ == stack_.size()) {
      overflowed_ = true;
      return;
    }
    stack_[top_++] = Seed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  }

  void drain() {
    while (top_ > 0) {
      const Seed s = stack_[--top_];
      if (!open(s.x, s.y)) continue;
      int l = s.x;
      int r = s.x;
      while (l > 0 && open(l - 1, s.y)) --l;
      while (r < kScreenWidth - 1 && open(r + 1, s.y)) ++r;
      for (int x = l; x <= r; ++x) {
        done_[index(x, s.y)] = true;
        vram_.px[s.y][x] = colour_;
      }
      filled_ += r - l + 1;
      if (s.y > 0) push_runs(l, r, s.y - 1);
      if (s.y < kScreenHeight - 1) push_runs(l, r, s.y + 1);
    }
  }

  // One seed for each run of open pixels of row y between l and r.
  void push_runs(int l, int r, int y) {
    bool in_run = false;
    for (int x = l; x <= r; ++x) {
      const bool o = open(x, y);
      if (o && !in_run) push(x, y);
      in_run = o;
    }
  }

  void sweep() {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!open(x, y)) continue;
        const bool next_to_filled =
            (x > 0 && done_[index(x - 1, y)]) || (x < kScreenWidth - 1 && done_[index(x + 1, y)]) ||
            (y > 0 && done_[index(x, y - 1)]) || (y < kScreenHeight - 1 && done_[index(x, y + 1)]);
        if (next_to_filled) push(x, y);
      }
    }
  }

  pc98::GraphicsMemory& vram_;
  std::uint8_t border_;
  std::uint8_t colour_;
  std::bitset<kScreenWidth * kScreenHeight> done_;
  std::array<Seed, 1024> stack_{};
  std::size_t top_ = 0;
  bool overflowed_ = false;
  long filled_ = 0;
};

}  // namespace

void DisplayDevice::floodfill(int x, int y, int border) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  if (m_.vram.px[y][x] == (border & 15)) return;
  Filler filler(m_.vram, border & 15, fill_colour());
  spend(cost::area(filler.fill(x, y)));
}

}  // namespace torikago::draw
