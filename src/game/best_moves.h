#pragma once
// The best-moves file: the fewest moves of each stage's best solve, two ASCII digits
// per stage, tens first, twenty bytes in all.

#include <cstdint>

namespace torikago::game {

inline constexpr const char* kBestMovesFile = "SEMUDTS.DTA";

// Fills tesu[0..9] from the file at path. Returns -1 if it cannot be opened (tesu is
// untouched), else 1. Bytes past the end count as -1; no byte is checked to be a digit.
int read_best_moves(const char* path, std::int16_t tesu[10]);

// Replaces the file at path with the twenty bytes of tesu. The bytes go to a new file in
// the same folder that is then renamed over the old one, so the file always holds either
// the old table or the new one. Returns -1 on failure (the old file stays), else 1.
int write_best_moves(const char* path, const std::int16_t tesu[10]);

}  // namespace torikago::game
