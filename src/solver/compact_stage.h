#pragma once
// One stage in the solver's compact form: its open (non-wall) cells numbered in reading
// order, so that a whole position is three 64-bit sets, and a tilt is a handful of table
// look-ups per piece.

#include <bit>
#include <cstdint>

#include "board/board.h"
#include "board/catalogue.h"

namespace torikago::solver {

inline constexpr int kMaxCells = 64;               // open cells of a stage, one bit each
inline constexpr int kMaxPieces = board::kPieces;  // 2 persons and up to 9 birds
inline constexpr int kMaxBirds = kMaxPieces - 2;

// Bit i stands for open cell i. The two persons share one set: the rules never tell them
// apart, so neither does the solver.
struct Position {
  std::uint64_t persons = 0;
  std::uint64_t birds = 0;   // free birds
  std::uint64_t caught = 0;  // caught birds: fixed obstacles from now on
  friend bool operator==(const Position&, const Position&) = default;
};

struct CompactStage {
  int cells = 0;                                       // open cells
  int bird_count = 0;                                  // birds of the stage, free or caught
  std::int16_t cell_x[kMaxCells] = {};                 // column of open cell i
  std::int16_t cell_y[kMaxCells] = {};                 // row of open cell i
  std::int8_t index[board::kGrid][board::kGrid] = {};  // [x][y]: open cell number, -1 for a wall
  // Indexed by direction code 1..4 (entry 0 unused).
  std::uint64_t ray[5][kMaxCells] = {};      // cells beyond i in that direction, up to a wall
  std::int8_t stop[5][kMaxCells] = {};       // where a lone piece from i stops: walls only
  std::int8_t neighbour[5][kMaxCells] = {};  // the next cell in that direction, -1 for a wall
  // behind[d][i][k]: the cell k steps from i against direction d, where the k-th of a stack
  // of pieces resting at i comes to lie (-1 past a wall).
  std::int8_t behind[5][kMaxCells][16] = {};  // k < kMaxPieces; 16 keeps the index a shift
  // rest[d][i][k]: where a piece from i comes to rest with k pieces ahead of it and nothing
  // but walls in the way, behind[d][stop[d][i]][k]: one look-up for the common case.
  std::int8_t rest[5][kMaxCells][16] = {};
  // Cells strictly between i and j when they share a row or column with no wall between and
  // at least one cell between; else 0 (persons there can catch nothing).
  std::uint64_t between[kMaxCells][kMaxCells] = {};
  // On a stage whose walls read the same from right to left, a position and its mirror
  // image need the same number of moves, with left and right swapped.
  bool symmetric = false;
  std::int8_t mirror[kMaxCells] = {};  // the cell's mirror image, when symmetric
  // mirror_bytes[b][v]: the mirror image of the cells 8b to 8b + 7 that v's bits name, so
  // that a set is mirrored by eight look-ups instead of one per cell (the searches mirror
  // every position they reach).
  std::uint64_t mirror_bytes[kMaxCells / 8][256] = {};
  Position start;
};

// Builds the compact form of stage `stage`. Throws std::invalid_argument for a map with an
// open border cell, more than kMaxCells open cells, not two persons, or no or too many birds.
void make_compact_stage(CompactStage& out, const board::Catalogue& c, int stage);

// The position after one tilt in direction 1..4: slides, then the capture rule.
Position tilt(const CompactStage& s, const Position& p, int direction);

// The mirror image of a set of cells, and of a position, on a symmetric stage.
inline std::uint64_t mirror_set(const CompactStage& s, std::uint64_t set) {
  std::uint64_t out = 0;
  for (int b = 0; b < kMaxCells / 8; ++b) out |= s.mirror_bytes[b][set >> 8 * b & 0xFF];
  return out;
}
inline Position mirror(const CompactStage& s, const Position& p) {
  return Position{mirror_set(s, p.persons), mirror_set(s, p.birds), mirror_set(s, p.caught)};
}

// The direction code the other way: left and right, up and down swap.
constexpr int opposite_direction(int d) {
  return (d + 1) % 4 + 1;  // 1 left, 2 up, 3 right, 4 down
}

// The direction code seen in the mirror: left and right swap.
inline int mirror_direction(int d) {
  return d == 1 ? 3 : d == 3 ? 1 : d;
}

}  // namespace torikago::solver
