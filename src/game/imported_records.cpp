/*
 * Takes the counts in stage order and words the first one no play could have set; a zero passes
 * even for a stage the pack lacks.
 */
#include "game/imported_records.h"

#include "board/board.h"

namespace torikago::game {

std::string implausible_record(const std::int16_t tesu[kRecordCount], std::span<const int> fewest) {
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    const int count = tesu[i];
    if (count == 0) continue;
    const std::string said = "stage " + std::to_string(i) + " in " + std::to_string(count) +
                             (count == 1 ? " move: " : " moves: ");
    // This must come before the next test, which would otherwise read past the end of fewest.
    if (i >= fewest.size()) return said + "the pack has no such stage";
    if (count < fewest[i]) return said + "fewer than its fewest, " + std::to_string(fewest[i]);
    if (count > board::kMoveLimit) {
      return said + "more than the " + std::to_string(board::kMoveLimit) + " a play may take";
    }
  }
  return "";
}

}  // namespace torikago::game
