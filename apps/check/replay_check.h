#pragma once
// A replay played on the simulation host, headless, with nothing but what it carries:
// what it comes to, believed because it was played, not because the file says so. Every
// program checks with this one run: the simulation's --verify, the desktop and the page
// before they keep a record play. It needs no folder (the pictures it draws, unseen, are
// built in; the records it starts from are fresh) and ends by the program's own path
// within its keys and a fixed budget, whatever they are.

#include <optional>
#include <string>

#include "game/stage_set.h"
#include "game/surroundings.h"
#include "replay/replay.h"

namespace torikago::check {

struct ReplayCheck {
  std::optional<game::FinishedPlay> play;  // none: the keys ended before the play did
  int target = 0;                          // the stage's target moves
  // A hint was shown in the play: told by the keys it read (H with the hint option, on a
  // position with a solve), never by the file's own line.
  bool hinted = false;
  int keys_after = 0;        // keys the replay holds past the end of its play, never played
  bool over_budget = false;  // the run passed its budget and was stopped there

  bool solved() const { return play && play->solved; }
  bool within_target() const { return solved() && play->moves <= target; }
  // What a record asks: a solve of the replay's own keys, unhelped, and nothing after it.
  bool clean_solve() const { return solved() && !hinted && keys_after == 0 && !over_budget; }
};

// Plays the replay's keys with its options; a pack stage's replay plays `pack`, the set
// of that stage (the caller proved it). Nothing is read or written outside the run.
ReplayCheck check_replay(const replay::Replay& r, const game::StageSet* pack);

// One line for the terminal: stage, moves, solved or not, the target, hints used, keys
// after the play.
std::string describe(const replay::Replay& r, const ReplayCheck& check);

}  // namespace torikago::check
