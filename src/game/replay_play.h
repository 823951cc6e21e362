#pragma once
// A replay made ready to play on any host: the options it was played with, and the
// machine's playback loaded with its keys.

#include "game/options.h"
#include "pc98/machine.h"
#include "replay/replay.h"

namespace torikago::game {

Options options_of(const replay::Replay& r);

// The stage's digit when the menu first asks (0 for a pack stage, which plays as a pack
// of one), then the keys, `faster` times as fast as they were played.
void load_playback(pc98::Machine& m, const replay::Replay& r, int faster = 1);

}  // namespace torikago::game
