// The slide: every frame wipes each moving piece's trailing edge, steps it 2 pixels and
// draws it; an arrived piece pauses instead, so every frame costs one unit per mover.

#include "draw/move_animation.h"

#include "draw/cells.h"
#include "draw/draw_cost.h"

namespace torikago::draw {

namespace {
// No slide on a 21 x 21 board is longer than this; a mover that would never reach its
// destination (not on its line of travel) stops the slide here.
constexpr int kMaxFrames = 21 * 15;

// The movers in pixels: the top-left corner of the square each one occupies, advanced
// frame by frame, and whether it has arrived.
struct Slide {
  std::int16_t ugox1[board::kPieces] = {};
  std::int16_t ugoy1[board::kPieces] = {};
  std::int16_t ugox2[board::kPieces] = {};
  std::int16_t ugoy2[board::kPieces] = {};
  std::int16_t ugoita[board::kPieces] = {};
};

std::int16_t pixels(std::int16_t cell) {
  return static_cast<std::int16_t>(cell * kCell);
}
}  // namespace

int gamenteisi(DisplayDevice& d, int x, int speed) {
  // x + 1 rounds of the counting loop; gamenteisi(1) is one unit.
  pc98::Machine& m = d.machine();
  m.wait_until(m.now() + (x + 1) * cost::kPause / 2 / speed);
  return 0;
}

void animate_movers(DisplayDevice& d, const Pictures& p, const board::Movers& mv, int tama,
                    int direction, int speed) {
  pc98::Machine& m = d.machine();
  // Only the slide runs faster: the facing redraws before it and the rest keep their cost.
  const int before = d.cost_divisor();
  d.set_cost_divisor(speed);
  Slide s;
  for (int k = 0; k < mv.ugo; ++k) {
    s.ugox1[k] = pixels(mv.ugox1[k]);
    s.ugoy1[k] = pixels(mv.ugoy1[k]);
    s.ugox2[k] = pixels(mv.ugox2[k]);
    s.ugoy2[k] = pixels(mv.ugoy2[k]);
    s.ugoita[k] = 0;
  }
  for (int k = 0; k < tama - mv.ugo; ++k) gamenteisi(d, 1, speed);  // the pieces that stay
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    bool all_arrived = true;
    for (int k = 0; k < mv.ugo; ++k) {
      if (s.ugoita[k] != 0) {
        gamenteisi(d, 1, speed);
        continue;
      }
      // The strip covers the two columns (rows) the old picture leaves uncovered.
      if (mv.ugohox[k] == 1) d.putimage(s.ugox1[k] + 1, s.ugoy1[k], p.arrowh, kCopyPut);
      if (mv.ugohox[k] == -1) d.putimage(s.ugox1[k] + 28, s.ugoy1[k], p.arrowh, kCopyPut);
      if (mv.ugohoy[k] == 1) d.putimage(s.ugox1[k], s.ugoy1[k] + 1, p.arrowu, kCopyPut);
      if (mv.ugohoy[k] == -1) d.putimage(s.ugox1[k], s.ugoy1[k] + 28, p.arrowu, kCopyPut);
      s.ugox1[k] = static_cast<std::int16_t>(s.ugox1[k] + 2 * mv.ugohox[k]);
      s.ugoy1[k] = static_cast<std::int16_t>(s.ugoy1[k] + 2 * mv.ugohoy[k]);
      bbanlocate(d, p, s.ugox1[k], s.ugoy1[k], mv.ugoc[k], direction);
      if (s.ugox1[k] == s.ugox2[k] && s.ugoy1[k] == s.ugoy2[k]) s.ugoita[k] = 1;
      if (s.ugoita[k] == 0) all_arrived = false;
    }
    // The frame is complete: its cost becomes time now, so the host can show it.
    m.wait_until(m.now());
    if (all_arrived) break;
  }
  d.set_cost_divisor(before);
}

}  // namespace torikago::draw
