#pragma once
// The replay file, version 2 (docs/replay-format.md): the line "torikago replay 2", then
// NAME: VALUE lines (stage, lang, speed, options, hinted, wait, result, keys); the keys as
// DELTA/KEY words, DELTA the milliseconds since the key before (the first: since the
// stage began) to the microsecond, KEY the printable character or xHH. Version 1, whose
// times are whole milliseconds and which has no wait line, reads too.

#include <string>
#include <string_view>

#include "replay/replay.h"

namespace torikago::replay {

// A replay file is at most this long: a play of an hour of keys fits many times over.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{4} << 20;

std::string write_replay(const Replay& r);
ReadReplay read_replay(std::string_view text);

}  // namespace torikago::replay
