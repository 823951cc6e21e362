#include "game/best_moves.h"

#include <vector>

namespace torikago::game {

void parse_best_moves(std::span<const std::uint8_t> bytes, std::int16_t tesu[kRecordCount]) {
  // A byte past the end reads as -1 and goes through the same formula: a short file
  // gives negative counts rather than an error.
  auto byte = [&bytes](std::size_t i) { return i < bytes.size() ? int{bytes[i]} : -1; };
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    const int a = byte(2 * i);
    const int b = byte(2 * i + 1);
    tesu[i] = static_cast<std::int16_t>((a - 48) * 10 + (b - 48));
  }
}

std::array<std::uint8_t, kBestMovesBytes> format_best_moves(const std::int16_t tesu[kRecordCount]) {
  std::array<std::uint8_t, kBestMovesBytes> bytes;
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    // Only 0..99 has two digits. Anything else came from a damaged file, and written by
    // the formula its bytes would read back as another number (-539 as 2021); it is
    // written as never solved, so every file written reads back as written.
    const int count = tesu[i] >= 0 && tesu[i] <= 99 ? tesu[i] : 0;
    bytes[2 * i] = static_cast<std::uint8_t>(count / 10 + 48);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(count % 10 + 48);
  }
  return bytes;
}

pc98::ReadFailure read_best_moves(pc98::Storage& storage, std::string_view name,
                                  std::int16_t tesu[kRecordCount]) {
  const pc98::StoredFile file = storage.read(name, kBestMovesBytes);
  if (file.ok()) parse_best_moves(file.bytes, tesu);
  return file.failure;
}

std::array<std::uint8_t, kBestMovesBytes> merged_best_moves(const pc98::StoredFile& now,
                                                            const std::int16_t tesu[kRecordCount]) {
  std::int16_t theirs[kRecordCount];
  parse_best_moves(now.ok() ? std::span(now.bytes) : std::span<const std::uint8_t>(), theirs);
  std::int16_t merged[kRecordCount];
  auto valid = [](std::int16_t n) { return n >= 1 && n <= 99; };
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    merged[i] = tesu[i];
    if (now.ok() && valid(theirs[i]) && (!valid(tesu[i]) || theirs[i] < tesu[i])) {
      merged[i] = theirs[i];
    }
  }
  return format_best_moves(merged);
}

bool save_best_moves(pc98::Storage& storage, std::string_view name,
                     const std::int16_t tesu[kRecordCount]) {
  return storage.update(name, kBestMovesBytes, [tesu](const pc98::StoredFile& now) {
    const auto bytes = merged_best_moves(now, tesu);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  });
}

bool start_best_moves(pc98::Storage& storage, std::string_view name) {
  if (storage.read(name, kBestMovesBytes).failure != pc98::ReadFailure::Missing) return true;
  return storage.update(name, kBestMovesBytes, [](const pc98::StoredFile& now) {
    if (now.ok()) return now.bytes;  // another game made it between the two looks
    const std::int16_t fresh[kRecordCount] = {};
    const auto bytes = format_best_moves(fresh);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  });
}

bool write_best_moves(pc98::Storage& storage, std::string_view name,
                      const std::int16_t tesu[kRecordCount]) {
  const auto bytes = format_best_moves(tesu);
  return storage.replace(name, bytes);
}

}  // namespace torikago::game
