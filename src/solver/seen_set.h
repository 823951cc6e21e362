#pragma once
// The set of positions a search has met, shared by the lanes of a parallel search: open
// addressing with linear probing over exact 64-bit keys (never 0, so 0 marks an empty
// slot), claimed with compare-and-swap. Beside each key it keeps, for the lanes of a shared
// layer, the key's origin, the first move that reached it in the order of a one-lane search
// (see LayeredSearch): lanes that reach the same position lower it to the least with
// compare-and-swap too, so the outcome never depends on which lane came first. (A one-lane
// layer, and the search once a layer is done, keep origins by node instead.)
//
// The lanes share plain arrays through the compilers' atomic built-ins (std::atomic_ref is
// missing from some of the standard libraries we build with). The memory is taken once, at
// a size class that holds every built-in stage, and kept from search to search; only a
// larger map makes the set grow, between two layers.

#include <cstddef>
#include <cstdint>

#include "solver/platform.h"

namespace torikago::solver {

class SeenSet {
 public:
  SeenSet() = default;
  ~SeenSet();
  SeenSet(const SeenSet&) = delete;
  SeenSet& operator=(const SeenSet&) = delete;

  // Slots for stage 7's 2.2 million positions at under 70 % load.
  static constexpr std::size_t kFirstCapacity = std::size_t{3} << 20;
  static constexpr int kLayerShift = 55;
  static constexpr std::uint64_t kLayerMask = std::uint64_t{0xFF} << kLayerShift;

  std::size_t capacity() const { return capacity_; }
  // Makes room for `count` slots, all empty; what the set held is lost.
  void allocate(std::size_t count);
  void swap(SeenSet& other) noexcept;
  // Empties the given slots, or, when they are many, all of them; their origins too when
  // `origins` (none was written since the last clear otherwise, and their pages may still
  // be untouched).
  template <typename Slots>
  void clear(const Slots& slots, std::size_t count, bool origins);

  std::size_t home(std::uint64_t key) const {
    // The top 32 bits of the scrambled key, scaled to the capacity (below 2^32).
    const std::uint64_t mixed = (key * 0x9E3779B97F4A7C15u) >> 32;
    return static_cast<std::size_t>((mixed * capacity_) >> 32);
  }
  void prefetch(std::uint64_t key) const {
    const std::size_t i = home(key);
    __builtin_prefetch(&keys_[i], 1);
    __builtin_prefetch(&origins_[i], 1);
  }
  void prefetch_key(std::uint64_t key) const { __builtin_prefetch(&keys_[home(key)], 1); }
  void prefetch_slot(std::uint32_t slot) const { __builtin_prefetch(&keys_[slot]); }

  // How insert found its key.
  enum class Found { kClaimed, kThisLayer, kEarlier };

  // The slot of `key`, claiming an empty one for it if it is not there. Each key is stored
  // with the layer that first met it (in bits 55-62, which key_of leaves 0), so that a key
  // from an earlier layer, the most common case, is told without reading its origin.
  // kShared: other lanes may be inserting at the same time.
  template <bool kShared>
  std::uint32_t insert(std::uint64_t key, int layer, Found& found) {
    const std::uint64_t tagged = key | static_cast<std::uint64_t>(layer) << kLayerShift;
    for (std::size_t i = home(key);; i = i + 1 == capacity_ ? 0 : i + 1) {
      std::uint64_t seen = kShared ? __atomic_load_n(&keys_[i], __ATOMIC_RELAXED) : keys_[i];
      if (seen == 0) {
        if (!kShared) {
          keys_[i] = tagged;
          found = Found::kClaimed;
          return static_cast<std::uint32_t>(i);
        }
        if (__atomic_compare_exchange_n(&keys_[i], &seen, tagged, false, __ATOMIC_RELAXED,
                                        __ATOMIC_RELAXED)) {
          found = Found::kClaimed;
          return static_cast<std::uint32_t>(i);
        }
        // Another lane took the slot first: `seen` now holds its key.
      }
      if ((seen & ~kLayerMask) == key) {
        found = seen == tagged ? Found::kThisLayer : Found::kEarlier;
        return static_cast<std::uint32_t>(i);
      }
    }
  }
  std::uint64_t key(std::uint32_t slot) const { return keys_[slot] & ~kLayerMask; }
  int layer(std::uint32_t slot) const {
    return static_cast<int>((keys_[slot] & kLayerMask) >> kLayerShift);
  }

  // Origins are stored inverted, so that an empty slot's 0 reads as "none yet" and the
  // least origin is the greatest stored number.
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint32_t origin(std::uint32_t slot) const { return ~origins_[slot]; }
  // Lowers the slot's origin to `origin` if that is less; true if it did.
  bool lower_origin(std::uint32_t slot, std::uint32_t origin) {
    const std::uint32_t mine = ~origin;
    std::uint32_t now = __atomic_load_n(&origins_[slot], __ATOMIC_RELAXED);
    while (now < mine)
      if (__atomic_compare_exchange_n(&origins_[slot], &now, mine, true, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED))
        return true;
    return false;
  }

 private:
  void wipe(bool origins);
  platform::ZeroedPages pages_;  // holds both arrays
  std::uint64_t* keys_ = nullptr;
  std::uint32_t* origins_ = nullptr;
  std::size_t capacity_ = 0;
};

template <typename Slots>
void SeenSet::clear(const Slots& slots, std::size_t count, bool origins) {
  if (count > capacity_ / 16) {
    wipe(origins);  // one sweep costs less than finding every used slot
    return;
  }
  for (std::size_t n = 0; n < count; ++n) keys_[slots[n]] = 0;
  if (origins)
    for (std::size_t n = 0; n < count; ++n) origins_[slots[n]] = 0;
}

}  // namespace torikago::solver
