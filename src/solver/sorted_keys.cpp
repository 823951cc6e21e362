/*
 * Splits keys into shared high bits and 16 low bits; find() picks the run first, then searches
 * only its low bits, which relies on push_back() getting ascending keys.
 */
#include "solver/sorted_keys.h"

#include <algorithm>

namespace torikago::solver {

void SortedKeys::push_back(std::uint64_t key) {
  const std::uint64_t high = key >> kLowBits;
  if (high_.empty() || high_[high_.size() - 1] != high) {
    high_.push_back(high);
    // Taken before low_ grows, so it is this key's own place: 0x10005, 0x10009, 0x20001 give
    // first_ {0, 2}.
    first_.push_back(static_cast<std::uint32_t>(low_.size()));
  }
  low_.push_back(static_cast<std::uint16_t>(key));
}

std::size_t SortedKeys::find(std::uint64_t key) const {
  const std::uint64_t high = key >> kLowBits;
  const auto run = std::lower_bound(high_.begin(), high_.end(), high);
  if (run == high_.end() || *run != high) return size();
  const auto r = static_cast<std::size_t>(run - high_.begin());
  const std::uint16_t* begin = low_.begin() + first_[r];
  // The last run has no successor to bound it, so it ends with low_.
  const std::uint16_t* end = r + 1 < high_.size() ? low_.begin() + first_[r + 1] : low_.end();
  const auto low = static_cast<std::uint16_t>(key);
  const std::uint16_t* at = std::lower_bound(begin, end, low);
  return at != end && *at == low ? static_cast<std::size_t>(at - low_.begin()) : size();
}

}  // namespace torikago::solver
