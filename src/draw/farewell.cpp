// The farewell: 28 birds spell B, Y, E, stand for a second, turn right, stand for another
// second, then fly off towards the top right, as fast as the drawing goes.

#include "draw/farewell.h"

#include <array>
#include <cstdint>

namespace torikago::draw {

namespace {

constexpr int kBirds = 28;

// Where each bird of the letters stands.
constexpr std::array<std::int16_t, kBirds> kLetterX = {
    100, 100, 100, 100, 100, 130, 160, 130, 160, 130, 220, 250, 280, 280,
    280, 310, 340, 400, 400, 400, 400, 400, 430, 460, 430, 460, 430, 460};
constexpr std::array<std::int16_t, kBirds> kLetterY = {
    140, 170, 200, 230, 260, 140, 170, 200, 230, 260, 140, 170, 200, 230,
    260, 170, 140, 140, 170, 200, 230, 260, 140, 140, 200, 200, 260, 260};

// Waits until the clock's seconds have gone up by one (59 -> 0 included), counting from
// the seconds s; returns the seconds of the last reading.
int next_second(pc98::Machine& m, int s) {
  pc98::TimeOfDay toki;
  do {
    m.gettime(toki);
  } while (toki.ti_sec - s != 1 && toki.ti_sec - s != -59);
  return toki.ti_sec;
}

}  // namespace

void farewell_letters(DisplayDevice& d, const Pictures& p) {
  const std::array<const std::uint8_t*, kBirds> first = {
      p.arrow3, p.arrow7, p.arrow8, p.arrow9, p.arrow3, p.arrow7, p.arrow8,
      p.arrow9, p.arrow3, p.arrow7, p.arrow8, p.arrow9, p.arrow3, p.arrow7,
      p.arrow8, p.arrow9, p.arrow3, p.arrow3, p.arrow7, p.arrow8, p.arrow9,
      p.arrow3, p.arrow7, p.arrow8, p.arrow7, p.arrow3, p.arrow8, p.arrow9};
  for (int i = 0; i < kBirds; ++i) d.putimage(kLetterX[i], kLetterY[i], first[i], kCopyPut);
}

void farewell(DisplayDevice& d, const Pictures& p) {
  pc98::Machine& m = d.machine();
  std::array<std::int16_t, kBirds> tx = kLetterX;
  std::array<std::int16_t, kBirds> ty = kLetterY;

  farewell_letters(d, p);
  pc98::TimeOfDay toki;
  m.gettime(toki);
  int s = next_second(m, toki.ti_sec);
  for (int i = 0; i < kBirds; ++i) d.putimage(tx[i], ty[i], p.arrow8, kCopyPut);
  // The second wait counts from the last reading of the first, not from a fresh one.
  next_second(m, s);

  d.setfillstyle(1, 0);
  bool moved = true;
  while (moved) {
    moved = false;
    for (int i = 0; i < kBirds; ++i) {
      if (tx[i] > 750 || ty[i] < 0) {
        d.bar(tx[i], ty[i], tx[i] + 29, ty[i] + 29);  // what is left of a gone bird
        continue;
      }
      moved = true;
      // The parts of the old picture that the next one, 6 up and 6 right, leaves free.
      d.bar(tx[i], ty[i], tx[i] + 6, ty[i] + 22);
      d.bar(tx[i], ty[i] + 23, tx[i] + 28, ty[i] + 28);
      tx[i] = static_cast<std::int16_t>(tx[i] + 6);
      ty[i] = static_cast<std::int16_t>(ty[i] - 6);
      d.putimage(tx[i], ty[i], p.arrow22, kCopyPut);
    }
    // One pass is one frame of the flight: its cost becomes time, so the host shows it.
    m.wait_until(m.now());
  }
}

}  // namespace torikago::draw
