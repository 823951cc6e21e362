#pragma once
// The ten built-in stages: size, target move count and map of each.

#include <cstdint>

namespace torikago::board {

inline constexpr int kStages = 10;
inline constexpr int kGrid = 21;  // maps and grids are 21 x 21 at most

struct Catalogue {
  // data[stage][row][column]; every byte outside a stage's map stays 0.
  char data[kStages][kGrid][kGrid] = {};
  std::int16_t yoko[kStages] = {};     // width in cells
  std::int16_t tate[kStages] = {};     // height in cells
  std::int16_t mokuhyo[kStages] = {};  // target move count
};

// Copies the characters of row text s (without its terminating zero) to data[x][y][0..].
void data_sub(Catalogue& c, int x, int y, const char* s);

// Fills the whole catalogue; returns 0.
int data_yomi(Catalogue& c);

// The catalogue as data_yomi fills it, made once, for the programs and tests that only
// read the stages (the game fills its own).
const Catalogue& builtin_catalogue();

}  // namespace torikago::board
