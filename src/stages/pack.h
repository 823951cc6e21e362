#pragma once
// A stage pack: one to ten stages from outside the program, as its text format or its
// share code holds them. A pack is plain data; reading one checks every rule the board
// engine and the screen rely on, and the solver's proof is a later, separate step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/catalogue.h"

namespace torikago::stages {

inline constexpr int kFormatVersion = 1;
inline constexpr int kMaxStages = board::kStages;
// The board is drawn from the screen's left edge at 30 pixels a cell. Its right edge must
// stay left of the leftmost text of the play screen (column 52, pixel 408: the dead-end
// line of the hints), so 13 cells; its playable rows must stay on the 400-pixel screen,
// so 12 inner rows and 14 in all, the bottom wall cut as built-in stage 3's is.
inline constexpr int kMaxWidth = 13;
inline constexpr int kMaxHeight = 14;
inline constexpr int kMinSide = 3;  // a closed border round at least one open cell
inline constexpr int kMaxBirds = board::kPieces - 2;
inline constexpr int kMaxOpenCells = 64;  // the solver keeps a position in 64-bit sets
inline constexpr int kMaxTarget = board::kMoveLimit;
inline constexpr std::size_t kMaxPackBytes = 64 * 1024;
inline constexpr std::size_t kMaxNameBytes = 60;

struct Stage {
  std::string name;               // may be empty; never shown on the game's screens
  int target = 0;                 // 0: none given, the fewest moves will be the target
  std::vector<std::string> rows;  // the map, top row first: '#', ' ', '+', '*'
  int first_line = 0;             // line of the first map row in its file (0: none)

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  friend bool operator==(const Stage& a, const Stage& b) {
    return a.name == b.name && a.target == b.target && a.rows == b.rows;
  }
};

struct Pack {
  std::vector<Stage> stages;
  friend bool operator==(const Pack&, const Pack&) = default;
};

// What is wrong, and where: stage is its digit in the menu (-1: the pack as a whole);
// line and column count from 1 (0: not a place in a file).
struct Problem {
  int stage = -1;
  int line = 0;
  int column = 0;
  int cell_x = -1;  // the map cell, counted from 0 at the top left (-1: not a cell)
  int cell_y = -1;
  std::string what;
};

struct ReadPack {
  Pack pack;                      // empty whenever problems is not
  std::vector<Problem> problems;  // in the order of the file
  bool ok() const { return problems.empty(); }
};

// "SOURCE: stage 2, line 14, column 5 (cell 4, 3): WHAT", leaving out what it does not have.
std::string describe(std::string_view source, const Problem& p);

// Checks one stage's map and target against every rule; problems name the cell. Used by
// the readers of both forms and by anything that makes stages.
void check_stage(const Stage& s, int stage, std::vector<Problem>& problems);

}  // namespace torikago::stages
