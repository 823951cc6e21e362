#pragma once
// The board and the menu's records in words, for a screen reader: what the screen shows
// in pictures and marks, said in the game's language. Nothing here is drawn.

#include <array>
#include <string>

#include "board/board.h"
#include "draw/texts.h"

namespace torikago::game {

// Where each piece stands (-1 for a piece not on the board) and which birds are caught.
struct PiecePlaces {
  std::array<int, board::kPieces> column{};
  std::array<int, board::kPieces> row{};
  std::array<bool, board::kPieces> caught{};
};
PiecePlaces places_of(const board::Board& b, int width, int height);

// The board of width x height cells, a line a row: "Row 2: wall, bird, empty, person".
std::string board_words(const board::Board& b, int width, int height, const draw::Texts& t);

// Where each piece that moved between `before` and `after` came to rest, and how many
// birds were caught on the way, a line each ("bird: row 3, column 5", "Caught 2"); ""
// when nothing moved.
std::string rest_words(const PiecePlaces& before, const PiecePlaces& after, const board::Board& b,
                       const draw::Texts& t);

// The menu's table, a line a stage: its fewest moves and score or "not played yet" (and
// its target when `targets` is given), then the total.
std::string menu_words(int stage_count, const std::int16_t* fewest, const std::int16_t* score,
                       const std::int16_t* targets, int total, const draw::Texts& t);

}  // namespace torikago::game
