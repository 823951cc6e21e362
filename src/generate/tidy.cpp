#include "generate/tidy.h"

#include <bit>
#include <unordered_set>
#include <vector>

#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

struct PositionHash {
  std::size_t operator()(const solver::Position& p) const {
    std::uint64_t h = p.persons * 0x9E3779B97F4A7C15u;
    h ^= (p.birds + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9u;
    h ^= (p.caught + (h << 6) + (h >> 2)) * 0x94D049BB133111EBu;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

// The cells a free piece at `from` can pass or come to rest on in one tilt: up to the first
// wall or caught bird. The pieces ahead of it stack against that stop, so every one of
// those cells is passed by it or taken by one of them.
std::uint64_t swept(const solver::CompactStage& c, int from, int direction, std::uint64_t caught) {
  std::uint64_t out = 0;
  for (int i = c.neighbour[direction][from]; i >= 0 && !(caught >> i & 1);
       i = c.neighbour[direction][i]) {
    out |= std::uint64_t{1} << i;
  }
  return out;
}

}  // namespace

Reach reach_of(const stages::Stage& s, std::uint64_t most, const std::atomic<bool>* stop) {
  const board::Catalogue catalogue = catalogue_of(s);
  solver::CompactStage c;
  solver::make_compact_stage(c, catalogue, 0);
  Reach out;
  out.open_cells = c.cells;
  std::unordered_set<solver::Position, PositionHash> seen{c.start};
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
        if (seen.insert(q).second) next.push_back(q);
      }
      if (seen.size() > most || (stop != nullptr && *stop)) return out;
    }
    layer.swap(next);
    next.clear();
  }
  out.positions = seen.size();
  out.complete = true;
  return out;
}

stages::Stage tidied(const stages::Stage& s, std::uint64_t most, const std::atomic<bool>* stop) {
  const Reach reach = reach_of(s, most, stop);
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
