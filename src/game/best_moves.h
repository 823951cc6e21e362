#pragma once
// The best-moves file: the fewest moves of each stage's best solve, two ASCII digits
// per stage, tens first, twenty bytes in all.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/catalogue.h"
#include "pc98/game_files.h"
#include "pc98/storage.h"

namespace torikago::game {

using pc98::kBestMovesFile;
// One count for each of the ten stages, a pack's file too (a pack of fewer stages leaves
// the rest at 0).
inline constexpr std::size_t kRecordCount = board::kStages;
inline constexpr std::size_t kBestMovesBytes = 2 * kRecordCount;

// Fills tesu[0..9] from the file's first twenty bytes (more are ignored). Bytes past the
// end count as -1; no byte is checked to be a digit.
void parse_best_moves(std::span<const std::uint8_t> bytes, std::int16_t tesu[kRecordCount]);

// The twenty bytes that hold tesu[0..9]; a count outside 0..99 is written as 0 ("00").
std::array<std::uint8_t, kBestMovesBytes> format_best_moves(const std::int16_t tesu[kRecordCount]);

// Fills tesu[0..9] from the stored file `name` (a stage pack's records have a file of their
// own in the same format). On a failure tesu is untouched and the failure says why.
pc98::ReadFailure read_best_moves(pc98::Storage& storage, std::string_view name,
                                  std::int16_t tesu[kRecordCount]);
inline pc98::ReadFailure read_best_moves(pc98::Storage& storage, std::int16_t tesu[kRecordCount]) {
  return read_best_moves(storage, kBestMovesFile, tesu);
}

// The table a save stores when the file now holds `now`: stage by stage the fewer valid
// count (1 to 99) of the file's and tesu's, and tesu's where neither is valid. When no other
// game saved since this one read the file, that is tesu itself, as the original wrote it;
// when one did, its records are kept beside this game's.
std::array<std::uint8_t, kBestMovesBytes> merged_best_moves(const pc98::StoredFile& now,
                                                            const std::int16_t tesu[kRecordCount]);

// Saves tesu into the stored file `name` merged with what the file holds at that moment
// (under the host's lock, where it has one). False if the file still holds what it held.
bool save_best_moves(pc98::Storage& storage, std::string_view name,
                     const std::int16_t tesu[kRecordCount]);

// Makes a fresh file `name` (every stage never solved) where none is, under the same lock
// as a save: a game that saved meanwhile keeps its records. False if there is still no
// file that holds records.
bool start_best_moves(pc98::Storage& storage, std::string_view name);

// Replaces the stored file whole with the twenty bytes of tesu. False if it still holds
// the old table.
bool write_best_moves(pc98::Storage& storage, std::string_view name,
                      const std::int16_t tesu[kRecordCount]);
inline bool write_best_moves(pc98::Storage& storage, const std::int16_t tesu[kRecordCount]) {
  return write_best_moves(storage, kBestMovesFile, tesu);
}

}  // namespace torikago::game
