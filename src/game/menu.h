#pragma once
// The stage menu with the best counts, the scores, the total and the rating.

#include <cstdint>

#include "board/catalogue.h"
#include "draw/lang.h"
#include "draw/texts.h"
#include "game/program_parts.h"
#include "game/surroundings.h"

namespace torikago::game {

// What the menu shows and says: the texts (and through them the machine), the screen, and
// the surroundings that take the screen reader's words.
struct MenuView {
  const draw::Texts& texts;
  Screen& screen;
  Surroundings& around;
};

// Shows the menu of the stages in `catalogue` with their `records` (read afresh from the
// records file, the scores written back) and returns the key chosen: '0'..'9', or 'q'
// (also when the best-moves file is missing, after its warning). `show_targets` adds each
// stage's target (the target option).
std::int16_t menu(const MenuView& view, StageRecords& records, const board::Catalogue& catalogue,
                  bool show_targets);

// The score of one stage: target x 100 / best, truncated, at most 100; 0 if never solved.
std::int16_t stage_score(std::int16_t mokuhyo, std::int16_t tesu);

// The rating sentence for a total, or nullptr for a total outside 0..1000.
const char* rating(std::int16_t total, draw::Lang lang);

}  // namespace torikago::game
