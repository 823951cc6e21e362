#pragma once
// The board state of the stage being played: grids, piece tables, move record.

#include <cstdint>

#include "board/catalogue.h"

namespace torikago::board {

inline constexpr int kPieces = 11;  // 2 persons and up to 9 birds
inline constexpr int kMoves = 61;   // move 0 (start) and moves 1..60
inline constexpr int kMoveLimit = 60;
inline constexpr char kWallCell = 21;      // `ban` value of a wall
inline constexpr char kEmptyCell = 22;     // `ban` value of an empty cell
inline constexpr std::int16_t kFree = 62;  // `fg` of a bird not caught

// Direction codes: 1 left, 2 up, 3 right, 4 down.
struct Board {
  char ban[kGrid][kGrid] = {};            // [x][y]: piece number, kWallCell or kEmptyCell
  char jotai[kGrid][kGrid] = {};          // [x][y]: '#', ' ', '+', '*' or '@'
  char koma[kPieces] = {};                // kind of each piece: '+' or '*'
  std::int16_t bx[kPieces][kMoves] = {};  // column of piece k after move m
  std::int16_t by[kPieces][kMoves] = {};  // row of piece k after move m
  std::int16_t fg[kPieces] = {};          // move that caught bird k, or kFree
  char te[kMoves] = {};                   // direction of move m; te[0] = 4
  std::int16_t st = 0;                    // number the next move will get
  std::int16_t men = 0;                   // current stage
  std::int16_t tama = 0;                  // pieces on the board
  std::int16_t vx[5] = {};                // column step of each direction
  std::int16_t vy[5] = {};                // row step of each direction
};

// The movers of one tilt move, in the order the scan found them. The animation keeps
// their pixel positions and arrived flags itself.
struct Movers {
  std::int16_t ugoc[kPieces] = {};   // '+' or '*'
  std::int16_t ugox1[kPieces] = {};  // start cell
  std::int16_t ugoy1[kPieces] = {};
  std::int16_t ugox2[kPieces] = {};  // destination cell
  std::int16_t ugoy2[kPieces] = {};
  std::int16_t ugohox[kPieces] = {};  // step of the move
  std::int16_t ugohoy[kPieces] = {};
  std::int16_t ugo = 0;  // number of movers
};

}  // namespace torikago::board
