/*
 * Manages the single block of memory that holds the set's keys and, after them, their origins.
 */
#include "solver/seen_set.h"

#include <cstring>
#include <new>
#include <utility>

namespace torikago::solver {

SeenSet::~SeenSet() = default;

void SeenSet::wipe(bool origins) {
  std::memset(keys_, 0, capacity_ * sizeof(std::uint64_t));
  if (origins) std::memset(origins_, 0, capacity_ * sizeof(std::uint32_t));
}

void SeenSet::swap(SeenSet& other) noexcept {
  // keys_ and origins_ point into pages_, so they must change hands with it.
  pages_.swap(other.pages_);
  std::swap(keys_, other.keys_);
  std::swap(origins_, other.origins_);
  std::swap(capacity_, other.capacity_);
}

void SeenSet::allocate(std::size_t count) {
  // Fresh pages are zero: every slot empty, every origin "none". The old ones go first.
  pages_ = platform::ZeroedPages();
  // If the new mapping throws, no pointer into the freed pages remains.
  keys_ = nullptr;
  origins_ = nullptr;
  capacity_ = 0;
  const std::size_t key_bytes = count * sizeof(std::uint64_t);
  pages_ = platform::ZeroedPages(key_bytes + count * sizeof(std::uint32_t));
  keys_ = reinterpret_cast<std::uint64_t*>(pages_.data());
  // With 8 slots, keys fill bytes 0 to 63 and origins start at 64.
  origins_ = reinterpret_cast<std::uint32_t*>(pages_.data() + key_bytes);
  capacity_ = count;
}

}  // namespace torikago::solver
