#include "solver/compact_stage.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "solver/platform.h"
#include "solver/tilt_inline.h"

namespace torikago::solver {
namespace {

constexpr int kStepX[5] = {0, -1, 0, 1, 0};
constexpr int kStepY[5] = {0, 0, -1, 0, 1};

constexpr std::uint64_t bit(int i) {
  return std::uint64_t{1} << i;
}

// A piece can stand only on an empty cell or where a piece starts; anything else in a map
// stops pieces as a wall does.
bool is_open(char ch) {
  return ch == ' ' || ch == '*' || ch == '+';
}

void fail(int stage, const char* why) {
  throw std::invalid_argument("stage " + std::to_string(stage) + ": " + why);
}

void number_cells(CompactStage& s, const board::Catalogue& c, int stage) {
  const int width = c.yoko[stage];
  const int height = c.tate[stage];
  for (auto& column : s.index)
    for (auto& cell : column) cell = -1;
  int persons = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char ch = c.data[stage][y][x];
      if (!is_open(ch)) continue;
      // The slide walks need a closed board: no open cell may touch the edge.
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) fail(stage, "open border cell");
      if (s.cells == kMaxCells) fail(stage, "more than 64 open cells");
      const int i = s.cells++;
      s.index[x][y] = static_cast<std::int8_t>(i);
      s.cell_x[i] = static_cast<std::int16_t>(x);
      s.cell_y[i] = static_cast<std::int16_t>(y);
      if (ch == '+') {
        s.start.persons |= bit(i);
        ++persons;
      }
      if (ch == '*') {
        s.start.birds |= bit(i);
        ++s.bird_count;
      }
    }
  }
  if (persons != 2) fail(stage, "not exactly two persons");
  if (s.bird_count == 0 || s.bird_count > kMaxBirds) fail(stage, "no birds or too many");
}

void lay_rays(CompactStage& s) {
  for (int d = 1; d <= 4; ++d) {
    for (int i = 0; i < s.cells; ++i) {
      s.neighbour[d][i] = s.index[s.cell_x[i] + kStepX[d]][s.cell_y[i] + kStepY[d]];
      int last = i;
      for (int j = s.neighbour[d][i]; j >= 0;
           j = s.index[s.cell_x[j] + kStepX[d]][s.cell_y[j] + kStepY[d]]) {
        last = j;
        s.ray[d][i] |= bit(j);
      }
      s.stop[d][i] = static_cast<std::int8_t>(last);
    }
  }
  for (int d = 1; d <= 4; ++d) {
    for (int i = 0; i < s.cells; ++i) {
      int j = i;
      for (int k = 0; k < kMaxPieces; ++k) {
        s.behind[d][i][k] = static_cast<std::int8_t>(j);
        if (j >= 0) j = s.neighbour[opposite_direction(d)][j];
      }
    }
  }
  for (int d = 1; d <= 4; ++d)
    for (int i = 0; i < s.cells; ++i)
      for (int k = 0; k < kMaxPieces; ++k) s.rest[d][i][k] = s.behind[d][s.stop[d][i]][k];
}

void lay_spans(CompactStage& s) {
  // Walking right and down from each cell covers every pair once; the table is symmetric.
  for (int i = 0; i < s.cells; ++i) {
    for (int d : {3, 4}) {
      std::uint64_t span = 0;
      for (int j = s.neighbour[d][i]; j >= 0; j = s.neighbour[d][j]) {
        s.between[i][j] = span;
        s.between[j][i] = span;
        span |= bit(j);
      }
    }
  }
}

void find_mirror(CompactStage& s, const board::Catalogue& c, int stage) {
  const int width = c.yoko[stage];
  for (int y = 0; y < c.tate[stage]; ++y)
    for (int x = 0; x < width; ++x)
      if (is_open(c.data[stage][y][x]) != is_open(c.data[stage][y][width - 1 - x])) return;
  s.symmetric = true;
  for (int i = 0; i < s.cells; ++i) s.mirror[i] = s.index[width - 1 - s.cell_x[i]][s.cell_y[i]];
  // Each byte's image is that of the byte without its lowest cell, and that cell's image.
  for (int b = 0; b < kMaxCells / 8; ++b) {
    for (int v = 1; v < 256; ++v) {
      const int cell = 8 * b + std::countr_zero(static_cast<unsigned>(v));
      const std::uint64_t lowest = cell < s.cells ? bit(s.mirror[cell]) : 0;
      s.mirror_bytes[b][v] = s.mirror_bytes[b][v & (v - 1)] | lowest;
    }
  }
}

}  // namespace

void make_compact_stage(CompactStage& out, const board::Catalogue& c, int stage) {
  out = CompactStage{};
  number_cells(out, c, stage);
  lay_rays(out);
  lay_spans(out);
  find_mirror(out, c, stage);
}

// The stack counts want the processor's population count.
TORIKAGO_WITH_POPCNT
Position tilt(const CompactStage& s, const Position& p, int d) {
  // Each case a build of its own with the direction known.
  switch (d) {
    case 1:
      return tilt_inline(s, p, 1);
    case 2:
      return tilt_inline(s, p, 2);
    case 3:
      return tilt_inline(s, p, 3);
    default:
      return tilt_inline(s, p, 4);
  }
}

}  // namespace torikago::solver
