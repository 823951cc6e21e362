#pragma once
// A replay as a short URL-safe code: base64url of
//   version (2); flags (speed as log2 in bits 0-1, English 2, hints 3, hinted 4, redo 5,
//   target 6, a pack stage 7); the stage: its number, or the pack code's length and
//   bytes; the menu's wait for the stage's digit in steps (LEB128); the key count
//   (LEB128); per key one byte: its symbol (high 4 bits: the cursor keys, 4 8 6 2,
//   b r m h f and space; 15: the byte follows) and its time since the key before in steps
//   of 50 ms (low 4 bits; 15: LEB128 steps follow); a Fletcher-16 sum. A version-1 code
//   has no wait and reads too.
// Times are coarsened to the steps, enough for the pace of watching; the keys are exact.

#include <cstdint>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace torikago::replay {

inline constexpr int kCodeStepMs = 50;
inline constexpr std::int64_t kCodeStepUs = kCodeStepMs * 1000;
inline constexpr std::size_t kMaxReplayCodeChars = 64 * 1024;

std::string encode_replay_code(const Replay& r);
ReadReplay decode_replay_code(std::string_view code);
bool looks_like_replay_code(std::string_view text);

}  // namespace torikago::replay
