#pragma once
// The choices a player can make beyond the original game. Each host's `main` fills one
// and hands it to the game; the default-constructed struct is the original exactly.

#include "draw/lang.h"

namespace torikago::game {

using draw::Lang;

struct Options {
  bool hints = false;    // H shows the next optimal move; a dead end is announced
  Lang lang = Lang::ja;  // the language of every text the game shows
  bool target = false;   // the stage's target moves in play and under the menu's counts
  int speed = 1;         // slides run this many times faster: 1, 2, 4 or 8
  bool redo = false;     // F plays again the moves B took back, until a new move is made

  friend bool operator==(const Options&, const Options&) = default;
};

}  // namespace torikago::game
