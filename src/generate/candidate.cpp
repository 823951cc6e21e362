/*
 * Makes candidate stages by trial: a grid is drawn or changed, put through the pack checks, and
 * begun again until one passes, with no limit on attempts. All choices come from the caller's
 * random stream, so adding, dropping or reordering a draw changes the stages a seed gives. The key
 * functions take the smallest text among a stage's images, so that equivalent stages compare
 * equal.
 */
#include "generate/candidate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace torikago::generate {
namespace {

using Cell = std::pair<int, int>;

char& at(stages::Stage& s, Cell c) {
  return s.rows[static_cast<std::size_t>(c.second)][static_cast<std::size_t>(c.first)];
}

// Leaves out the outermost rows and columns, so no change made through this list can open the
// border.
std::vector<Cell> cells_of(const stages::Stage& s, const char* kinds) {
  std::vector<Cell> out;
  for (int y = 1; y + 1 < s.height(); ++y) {
    for (int x = 1; x + 1 < s.width(); ++x) {
      const char c = s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (std::string_view(kinds).find(c) != std::string_view::npos) out.emplace_back(x, y);
    }
  }
  return out;
}

Cell pick(const std::vector<Cell>& cells, RandomStream& r) {
  return cells[r.below(static_cast<std::uint32_t>(cells.size()))];
}

// The newline marks where a row ends; without it a 2 by 3 grid and a 3 by 2 grid of walls would
// share a key.
std::string key_of(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

}  // namespace

bool passes_checks(const stages::Stage& s) {
  std::vector<stages::Problem> problems;
  stages::check_stage(s, 0, problems);
  return problems.empty();
}

stages::Stage random_stage(RandomStream& r) {
  for (;;) {
    const int width = r.between(5, 11);
    const int height = r.between(5, 10);
    stages::Stage s;
    s.rows.assign(static_cast<std::size_t>(height),
                  std::string(static_cast<std::size_t>(width), '#'));
    const int walls = r.between(15, 45);  // percent of the inner cells
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < width; ++x) {
        if (r.between(0, 99) >= walls) at(s, {x, y}) = ' ';
      }
    }
    std::vector<Cell> open = cells_of(s, " ");
    const int birds = r.between(2, 7);
    // Leaves at least two cells empty once the pieces are down: 3 birds need 2 + 3 + 2 = 7 open
    // cells.
    if (open.size() < static_cast<std::size_t>(2 + birds + 2) ||
        open.size() > static_cast<std::size_t>(stages::kMaxOpenCells)) {
      continue;
    }
    for (int i = 0; i < 2 + birds; ++i) {
      // Draws from slot i onward, so a cell already given a piece is not drawn again.
      const std::size_t k =
          i + r.below(static_cast<std::uint32_t>(open.size() - static_cast<std::size_t>(i)));
      std::swap(open[static_cast<std::size_t>(i)], open[k]);
      at(s, open[static_cast<std::size_t>(i)]) = i < 2 ? '+' : '*';
    }
    if (passes_checks(s)) return s;
  }
}

stages::Stage mutated(const stages::Stage& s, RandomStream& r) {
  // A continue in the switch starts over with a fresh copy and a new kind of step; a break goes on
  // to the checks.
  for (;;) {
    stages::Stage m = s;
    switch (r.below(3)) {
      case 0: {  // wall an open cell
        const std::vector<Cell> empty = cells_of(m, " ");
        if (empty.size() <= 2) continue;
        at(m, pick(empty, r)) = '#';
        break;
      }
      case 1: {  // open a wall
        const std::vector<Cell> walls = cells_of(m, "#");
        if (walls.empty()) continue;
        at(m, pick(walls, r)) = ' ';
        break;
      }
      default: {  // move a piece
        // The stage must hold a piece, as pick needs a non-empty list.
        const std::vector<Cell> pieces = cells_of(m, "+*");
        const std::vector<Cell> empty = cells_of(m, " ");
        if (empty.empty()) continue;
        const Cell from = pick(pieces, r);
        at(m, pick(empty, r)) = at(m, from);
        at(m, from) = ' ';
        break;
      }
    }
    if (passes_checks(m)) return m;
  }
}

std::vector<std::string> image_of(const std::vector<std::string>& rows, int k) {
  std::vector<std::string> v = rows;
  // Sized from the first row, so all rows must be equally long. Transposing comes before
  // mirroring: k = 5 gives a clockwise quarter turn.
  if (k & 4) {
    v.assign(rows.empty() ? 0 : rows[0].size(), std::string(rows.size(), '#'));
    for (std::size_t y = 0; y < rows.size(); ++y) {
      for (std::size_t x = 0; x < rows[y].size(); ++x) v[x][y] = rows[y][x];
    }
  }
  if (k & 1) {
    for (std::string& row : v) std::reverse(row.begin(), row.end());
  }
  if (k & 2) std::reverse(v.begin(), v.end());
  return v;
}

std::string canonical_key(const stages::Stage& s) {
  std::string best = key_of(s.rows);
  for (int k = 1; k < 8; ++k) best = std::min(best, key_of(image_of(s.rows, k)));
  return best;
}

std::string mirror_key(const stages::Stage& s) {
  std::vector<std::string> rows = s.rows;
  std::string best = key_of(rows);
  // Variant 3 applies both mirrors, a half turn; quarter turns are left out, so a turned stage can
  // have another key here.
  for (int variant = 1; variant < 4; ++variant) {
    std::vector<std::string> v = s.rows;
    if (variant & 1) {
      for (std::string& row : v) std::reverse(row.begin(), row.end());
    }
    if (variant & 2) std::reverse(v.begin(), v.end());
    best = std::min(best, key_of(v));
  }
  return best;
}

}  // namespace torikago::generate
