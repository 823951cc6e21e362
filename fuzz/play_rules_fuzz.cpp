// The board engine driven as the play loop drives it, by fuzzed commands on a built-in
// stage, with the rules that hold for any play checked after every command:
//  - the pieces are conserved: each piece stands where its table says, on a cell of its own
//    kind (a caught bird as caught, a free one as free), no other cell holds a piece, and
//    the walls never change;
//  - a caught bird never moves, and its mark is a move still in effect;
//  - a take-back (B) restores exactly the position before its move, and R the set-up;
//  - the verdict says solved exactly when no bird is free.
// Byte 0 picks the stage; each byte after is a command: 0-3 a tilt left, up, right or
// down, 4 B, 5 R (the byte modulo 6). A solved stage starts again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board_view.h"
#include "board/catalogue.h"
#include "board/rules.h"

using namespace torikago;

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
  std::abort();
}

// What a position is: the two grids and every bird's mark.
struct Position {
  char ban[board::kGrid][board::kGrid];
  char jotai[board::kGrid][board::kGrid];
  std::int16_t fg[board::kPieces];

  Position() = default;
  explicit Position(const board::Board& b) {
    std::memcpy(ban, b.ban, sizeof ban);
    std::memcpy(jotai, b.jotai, sizeof jotai);
    std::memcpy(fg, b.fg, sizeof fg);
  }
  bool operator==(const Position& o) const {
    return std::memcmp(ban, o.ban, sizeof ban) == 0 &&
           std::memcmp(jotai, o.jotai, sizeof jotai) == 0 && std::memcmp(fg, o.fg, sizeof fg) == 0;
  }
};

bool is_piece(char cell) {
  return cell >= 0 && cell < board::kPieces;
}

void check_pieces(const board::Board& b, const Position& setup) {
  const int in_effect = b.st - 1;
  int pieces = 0;
  const board::Catalogue& c = board::builtin_catalogue();
  for (int x = 0; x < c.yoko[b.men]; ++x) {
    for (int y = 0; y < c.tate[b.men]; ++y) {
      const bool wall = setup.ban[x][y] == board::kWallCell;
      if ((b.ban[x][y] == board::kWallCell) != wall || (b.jotai[x][y] == '#') != wall) {
        fail("the walls never change");
      }
      if (is_piece(b.ban[x][y])) ++pieces;
    }
  }
  if (pieces != b.tama) fail("every piece holds a cell of its own, and only they do");
  for (int k = 0; k < b.tama; ++k) {
    const int x = b.bx[k][in_effect];
    const int y = b.by[k][in_effect];
    if (x < 0 || x >= board::kGrid || y < 0 || y >= board::kGrid || b.ban[x][y] != k) {
      fail("each piece stands where its table says");
    }
    const bool caught = k >= 2 && b.fg[k] != board::kFree;
    const char kind = k < 2 ? '+' : caught ? '@' : '*';
    if (b.jotai[x][y] != kind) fail("each piece's cell shows its kind");
    if (caught && (b.fg[k] < 1 || b.fg[k] > in_effect)) {
      fail("a caught bird's mark is a move in effect");
    }
  }
  const bool solved = board::hantei(b, c) != 0;
  if (solved != (board::free_birds(b) == 0))
    fail("the verdict is solved exactly when no bird is free");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const board::Catalogue& c = board::builtin_catalogue();
  board::NullView view;
  board::Board b;
  board::hokosettei(b);
  b.men = static_cast<std::int16_t>(data[0] % board::kStages);
  board::syoki(b, c, view);
  b.st = 1;
  const Position setup(b);
  // before[n]: the position in effect when move n was about to be made.
  static Position before[board::kMoves + 1];
  before[1] = setup;
  check_pieces(b, setup);
  for (std::size_t i = 1; i < size; ++i) {
    const int command = data[i] % 6;
    if (command < 4) {
      const int direction = command + 1;
      // The play loop's own rules: a tilt the way the board leans costs nothing, and past
      // the move limit only B and R are taken.
      if (b.st > 1 && direction == b.te[b.st - 1]) continue;
      if (b.st > board::kMoveLimit) continue;
      const board::Board was = b;
      board::ugokasu(b, c, direction, view);
      for (int k = 2; k < b.tama; ++k) {
        if (was.fg[k] != board::kFree &&
            (b.bx[k][b.st] != was.bx[k][b.st - 1] || b.by[k][b.st] != was.by[k][b.st - 1])) {
          fail("a caught bird never moves");
        }
      }
      if (board::hantei(b, c) != 0) {
        ++b.st;
        check_pieces(b, setup);
        board::back(b, 1, view);  // solved: the stage again, from its set-up
        if (!(Position(b) == setup)) fail("R restores the set-up");
        continue;
      }
      ++b.st;
      before[b.st] = Position(b);
    } else if (command == 4) {
      board::back(b, b.st - 1, view);
      if (!(Position(b) == before[b.st])) fail("B restores the position before its move");
    } else {
      board::back(b, 1, view);
      if (!(Position(b) == setup)) fail("R restores the set-up");
    }
    check_pieces(b, setup);
  }
  return 0;
}
