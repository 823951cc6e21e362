#pragma once
// A board after a random play from a stage's start, as the hints' benchmarks ask about:
// `moves` tilts, none the same as the one before, stopped early at a solve.

#include <cstdint>
#include <random>

#include "board/rules.h"

namespace torikago::bench {

// True with the board in b; false when the play solved the stage.
inline bool random_play(const board::Catalogue& c, int stage, int moves, std::mt19937& random,
                        board::Board& b) {
  board::NullView none;
  b = board::Board{};
  board::hokosettei(b);
  b.men = static_cast<std::int16_t>(stage);
  board::syoki(b, c, none);
  b.st = 1;
  for (int i = 0; i < moves; ++i) {
    int d = 1 + static_cast<int>(random() % 4);
    if (b.st > 1 && d == b.te[b.st - 1]) d = d % 4 + 1;
    board::ugokasu(b, c, d, none);
    const bool solved = board::hantei(b, c) != 0;
    ++b.st;
    if (solved) return false;
  }
  return true;
}

}  // namespace torikago::bench
