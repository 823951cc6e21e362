#include "solver/next_move.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "solver/layered_search.h"
#include "solver/solve.h"

namespace torikago::solver {
Position position_of(const CompactStage& s, const board::Board& b) {
  const int m = b.st - 1;
  if (m < 0 || m >= board::kMoves || b.tama < 2 || b.tama > board::kPieces)
    throw std::invalid_argument("position_of: no move in effect");
  Position p;
  for (int k = 0; k < b.tama; ++k) {
    const int x = b.bx[k][m];
    const int y = b.by[k][m];
    const int i = x >= 0 && x < board::kGrid && y >= 0 && y < board::kGrid ? s.index[x][y] : -1;
    if (i < 0) throw std::invalid_argument("position_of: a piece on a wall");
    const std::uint64_t cell = std::uint64_t{1} << i;
    if (k < 2)
      p.persons |= cell;
    else if (b.fg[k] == board::kFree)
      p.birds |= cell;
    else
      p.caught |= cell;  // fg holds the move that caught it, always one before b.st
  }
  return p;
}

int moves_left(const board::Board& b) {
  return board::kMoveLimit + 1 - b.st;
}

NextMove next_move(const CompactStage& s, const Position& p, int moves_left, int threads) {
  Solution found;
  if (p.birds == 0) {
    found.solved = true;  // nothing left to catch
  } else {
    LayeredSearch search(threads);  // its own tables, nothing shared with another caller
    search.run(s, p, std::clamp(moves_left, 0, board::kMoveLimit), found);
  }
  if (!found.solved) return NextMove{};
  return NextMove{true, found.fewest > 0 ? found.moves[0] : 0, found.fewest};
}

NextMove next_move(const board::Catalogue& c, const board::Board& b) {
  const auto s = std::make_unique<CompactStage>();  // tens of kilobytes: not on a thread's stack
  make_compact_stage(*s, c, b.men);
  return next_move(*s, position_of(*s, b), moves_left(b));
}

}  // namespace torikago::solver
