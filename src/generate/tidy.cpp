#include "generate/tidy.h"

#include <bit>
#include <vector>

#include "generate/position_set.h"
#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

// The cells a free piece at `from` can pass or come to rest on in one tilt: up to the first
// wall or caught bird. The pieces ahead of it stack against that stop, so every one of
// those cells is passed by it or taken by one of them.
// Open cells are numbered in reading order, so a ray right or down runs up the numbers and
// one left or up runs down them: the first caught bird on it is its lowest or highest bit.
std::uint64_t swept(const solver::CompactStage& c, int from, int direction, std::uint64_t caught) {
  const std::uint64_t ray = c.ray[direction][from];
  const std::uint64_t blockers = ray & caught;
  if (blockers == 0) return ray;
  if (direction == 3 || direction == 4) return ray & ((blockers & -blockers) - 1);
  const std::uint64_t first = std::uint64_t{1} << (63 - std::countl_zero(blockers));
  return ray & ~((first << 1) - 1);
}

}  // namespace

Reach reach_of(const stages::Stage& s, std::uint64_t most, const std::atomic<bool>* stop,
               bool until_every_cell) {
  const board::Catalogue catalogue = catalogue_of(s);
  solver::CompactStage c;
  solver::make_compact_stage(c, catalogue, 0);
  Reach out;
  out.open_cells = c.cells;
  const std::uint64_t every_cell =
      c.cells == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << c.cells) - 1;
  PositionSet seen;
  seen.start();
  seen.insert(c.start);
  std::uint64_t count = 1;
  std::vector<solver::Position> layer{c.start}, next;
  for (int depth = 0; !layer.empty(); ++depth) {
    for (const solver::Position& p : layer) {
      out.cells_used |= p.persons | p.birds | p.caught;
      // A play ends with its last bird caught or at the move limit: nothing moves after.
      if (p.birds == 0 || depth == board::kMoveLimit) continue;
      for (int d = 1; d <= 4; ++d) {
        for (std::uint64_t free = p.persons | p.birds; free != 0; free &= free - 1) {
          out.cells_used |= swept(c, std::countr_zero(free), d, p.caught);
        }
        const solver::Position q = solver::tilt(c, p, d);
        if (seen.insert(q)) {
          ++count;
          next.push_back(q);
        }
      }
      if (count > most || (stop != nullptr && *stop)) return out;
      if (until_every_cell && out.cells_used == every_cell) {
        out.complete = true;
        return out;
      }
    }
    layer.swap(next);
    next.clear();
  }
  out.positions = count;
  out.complete = true;
  return out;
}

stages::Stage tidied(const stages::Stage& s, std::uint64_t most, const std::atomic<bool>* stop) {
  const Reach reach = reach_of(s, most, stop, true);
  if (!reach.complete) return s;
  stages::Stage out = s;
  int cell = 0;
  for (std::string& row : out.rows) {
    for (char& ch : row) {
      if (ch == '#') continue;
      if (!(reach.cells_used >> cell & 1)) ch = '#';
      ++cell;
    }
  }
  auto all_wall = [](const std::string& row) {
    return row.find_first_not_of('#') == std::string::npos;
  };
  auto column_all_wall = [&out](std::size_t x) {
    for (const std::string& row : out.rows) {
      if (row[x] != '#') return false;
    }
    return true;
  };
  // A closed border round the open cells: the outer wall row stays, the all-wall rows
  // inside it go.
  while (out.rows.size() > stages::kMinSide && all_wall(out.rows[1])) {
    out.rows.erase(out.rows.begin() + 1);
  }
  while (out.rows.size() > stages::kMinSide && all_wall(out.rows[out.rows.size() - 2])) {
    out.rows.erase(out.rows.end() - 2);
  }
  while (out.rows[0].size() > stages::kMinSide && column_all_wall(1)) {
    for (std::string& row : out.rows) row.erase(1, 1);
  }
  while (out.rows[0].size() > stages::kMinSide && column_all_wall(out.rows[0].size() - 2)) {
    for (std::string& row : out.rows) row.erase(row.size() - 2, 1);
  }
  return out;
}

}  // namespace torikago::generate
