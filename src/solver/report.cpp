/*
 * Turns a search result into one line of text, ending in the keys to press when the stage was
 * solved.
 */
#include "solver/report.h"

#include "pc98/key_codes.h"

namespace torikago::solver {

char keypad_key(int direction) {
  // Direction codes start at 1, so entry 0 only fills the gap.
  static constexpr char kKeys[5] = {'?', pc98::kDigitLeft, pc98::kDigitUp, pc98::kDigitRight,
                                    pc98::kDigitDown};
  return direction >= 1 && direction <= 4 ? kKeys[direction] : '?';
}

std::string report_line(const Solution& s) {
  std::string line = "stage " + std::to_string(s.stage) + ": ";
  if (!s.solved) {
    return line + "unsolved within " + std::to_string(board::kMoveLimit) + " moves, target " +
           std::to_string(s.target) + ", states " + std::to_string(s.states);
  }
  line += "fewest " + std::to_string(s.fewest) + ", target " + std::to_string(s.target) +
          ", states " + std::to_string(s.states) + ", keys ";
  // With fewest at 0 the line ends after "keys " and no move is read.
  for (int m = 0; m < s.fewest; ++m) line += keypad_key(s.moves[m]);
  return line;
}

}  // namespace torikago::solver
