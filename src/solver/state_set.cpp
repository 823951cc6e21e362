/*
 * Allocates and doubles the key table, whose size stays a power of two so that a mask can wrap the
 * probing.
 */
#include "solver/state_set.h"

#include <new>
#include <utility>

namespace torikago::solver {

StateSet::Slots StateSet::allocate(std::size_t count) {
  // Large blocks come fresh from the system, already zero, and only the pages touched count.
  void* p = std::calloc(count, sizeof(std::uint64_t));
  if (p == nullptr) throw std::bad_alloc();
  return Slots(static_cast<std::uint64_t*>(p));
}

void StateSet::clear(int bits) {
  capacity_ = std::size_t{1} << bits;
  slots_ = allocate(capacity_);
  shift_ = 64 - bits;
  size_ = 0;
}

void StateSet::grow() {
  // The new table is allocated before any member changes, so a bad_alloc leaves the set intact.
  Slots old = std::exchange(slots_, allocate(capacity_ * 2));
  const std::size_t old_capacity = std::exchange(capacity_, capacity_ * 2);
  --shift_;
  const std::size_t mask = capacity_ - 1;
  for (std::size_t j = 0; j < old_capacity; ++j) {
    const std::uint64_t key = old[j];
    if (key == 0) continue;
    // Old keys are distinct, so the first empty slot will do.
    std::size_t i = home(key);
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = key;
  }
}

}  // namespace torikago::solver
