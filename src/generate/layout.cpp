/*
 * Rates how a stage looks from counts over its inner cells, and makes or tests mirrored maps.
 * Symmetry is judged on a copy that keeps the walls alone, and that verdict feeds the score.
 * Nothing is kept between calls, and the stage given stays unchanged.
 */
#include "generate/layout.h"

#include <algorithm>

#include "generate/candidate.h"

namespace torikago::generate {
namespace {

std::vector<std::string> walls_of(const stages::Stage& s) {
  std::vector<std::string> rows = s.rows;
  for (std::string& row : rows) {
    for (char& c : row) c = c == '#' ? '#' : ' ';
  }
  return rows;
}

}  // namespace

bool mirror_symmetric(const stages::Stage& s) {
  const std::vector<std::string> w = walls_of(s);
  return image_of(w, 1) == w || image_of(w, 2) == w;
}

std::vector<std::string> mirrored(const std::vector<std::string>& rows, Mirror m) {
  std::vector<std::string> out = rows;
  if (m == Mirror::kLeftRight) {
    for (std::string& row : out) {
      // An odd row keeps its middle cell: "# *+ " becomes "# * #".
      for (std::size_t x = 0; x < row.size() / 2; ++x) row[row.size() - 1 - x] = row[x];
    }
  } else if (m == Mirror::kUpDown) {
    for (std::size_t y = 0; y < out.size() / 2; ++y) out[out.size() - 1 - y] = out[y];
  }
  return out;
}

int layout_score(const stages::Stage& s) {
  const int w = s.width(), h = s.height();
  auto wall = [&](int x, int y) {
    return x < 0 || y < 0 || x >= w || y >= h ||
           s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
  };
  int inner_walls = 0, joined = 0, open = 0, outline = 0, pieces = 0, cornered = 0;
  // The border ring is not scored itself, but an inner wall touching it counts as joined.
  for (int y = 1; y + 1 < h; ++y) {
    for (int x = 1; x + 1 < w; ++x) {
      const char c = s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const int walls_beside = wall(x - 1, y) + wall(x + 1, y) + wall(x, y - 1) + wall(x, y + 1);
      if (c == '#') {
        ++inner_walls;
        joined += walls_beside > 0;
        continue;
      }
      ++open;
      outline += walls_beside;
      if (c == '+' || c == '*') {
        ++pieces;
        // Walls on two opposite sides alone, as in a corridor, do not corner a piece.
        cornered += (wall(x - 1, y) || wall(x + 1, y)) && (wall(x, y - 1) || wall(x, y + 1));
      }
    }
  }
  int score = mirror_symmetric(s) ? 300 : 0;
  score += inner_walls == 0 ? 300 : 300 * joined / inner_walls;
  // An empty 6 by 6 room inside border walls has 36 open cells and outline 24, giving 150; 8 by 8
  // reaches the cap.
  score += outline == 0 ? 200 : std::min(200, 100 * open / outline);
  score += pieces == 0 ? 0 : 200 - 200 * cornered / pieces;
  return score;
}

}  // namespace torikago::generate
