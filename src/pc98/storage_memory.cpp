/*
 * Keeps files as byte vectors in a map by name. The storage calls obey the failures a test sets,
 * while put, get and has go straight to the bytes.
 */
#include "pc98/storage_memory.h"

#include <algorithm>

namespace torikago::pc98 {

StoredFile MemoryStorage::read(std::string_view name, std::size_t limit) {
  if (const auto failure = read_failures.find(name); failure != read_failures.end()) {
    return {failure->second, {}};
  }
  const auto file = files_.find(name);
  if (file == files_.end()) return {ReadFailure::Missing, {}};
  // A file of 10 bytes read with limit 4 gives 4; a limit past the end gives the whole file.
  const std::size_t n = std::min(limit, file->second.size());
  return {ReadFailure::None, {file->second.begin(), file->second.begin() + static_cast<long>(n)}};
}

bool MemoryStorage::replace(std::string_view name, std::span<const std::uint8_t> bytes) {
  // Refused before the map is touched, so the old bytes stay and nothing is counted.
  if (refuse_replace) return false;
  files_[std::string(name)].assign(bytes.begin(), bytes.end());
  ++replaces;
  return true;
}

void MemoryStorage::put(std::string_view name, std::string_view bytes) {
  files_[std::string(name)].assign(bytes.begin(), bytes.end());
}

std::string MemoryStorage::get(std::string_view name) const {
  const auto file = files_.find(name);
  if (file == files_.end()) return {};
  return {file->second.begin(), file->second.end()};
}

bool MemoryStorage::has(std::string_view name) const {
  return files_.find(name) != files_.end();
}

}  // namespace torikago::pc98
