/*
 * Manages the memory behind the set's inline insert and probe code: allocate sizes the table and
 * its parts, clear empties it for reuse, and swap exchanges two whole sets. An allocate has to
 * come before the first insert, since a new set has no slots.
 */
#include "solver/seen_set.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace torikago::solver {

SeenSet::~SeenSet() = default;

void SeenSet::clear() {
  for (Used& used : used_) used.claims = 0;
  constexpr std::size_t kBlock = std::size_t{1} << kBlockShift;
  for (std::size_t b = 0; b < dirty_.size(); ++b) {
    if (dirty_[b] == 0) continue;
    dirty_[b] = 0;
    const std::size_t first = b * kBlock;
    std::memset(keys_ + first, 0, std::min(kBlock, capacity_ - first) * sizeof(std::uint64_t));
  }
}

void SeenSet::swap(SeenSet& other) noexcept {
  // The part sizes travel with the keys, because home derives a key's slot from them.
  pages_.swap(other.pages_);
  dirty_.swap(other.dirty_);
  std::swap(keys_, other.keys_);
  std::swap(capacity_, other.capacity_);
  std::swap(part_slots_, other.part_slots_);
  std::swap(part_buckets_, other.part_buckets_);
  std::swap(wide_, other.wide_);
  std::swap(part_full_, other.part_full_);
  std::swap(used_, other.used_);
}

void SeenSet::allocate(std::size_t count) {
  // Fresh pages are zero: every slot empty. The old ones go first.
  pages_ = platform::ZeroedPages();
  keys_ = nullptr;
  capacity_ = 0;
  // Rounds up to whole buckets per part, at least one. With 8-slot buckets, a count of 1000 gives
  // 2 buckets or 16 slots per part, 1024 slots in all, and part_full_ becomes 14.
  part_buckets_ = std::max<std::size_t>(1, (count + kParts * kBucket - 1) / (kParts * kBucket));
  part_slots_ = part_buckets_ * kBucket;
  const std::size_t slots = part_slots_ * kParts;
  pages_ = platform::ZeroedPages(slots * sizeof(std::uint64_t));
  keys_ = reinterpret_cast<std::uint64_t*>(pages_.data());
  capacity_ = slots;
  part_full_ = static_cast<std::uint32_t>(kFullLoad * static_cast<double>(part_slots_));
  for (Used& used : used_) used.claims = 0;
  dirty_.assign((slots >> kBlockShift) + 1, 0);
}

}  // namespace torikago::solver
