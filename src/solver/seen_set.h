#pragma once
// The set of positions a search has met: open addressing with linear probing, a bucket of one cache
// line at a time, over exact 64-bit keys (never 0, so 0 marks an empty slot). The slots fall into
// kParts parts by their keys' homes, and a probe stays within its key's part: the lanes of a
// parallel layer each insert into parts of their own, with plain loads and stores, and whatever
// lane owns a part meets its keys in the order a one-lane search would.
//
// The memory is taken once, at a size class that holds every built-in stage, and kept from
// search to search; only a larger map makes the set grow, between two layers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/bucket_marks.h"
#include "solver/platform.h"

namespace torikago::solver {

class SeenSet {
 public:
  SeenSet() = default;
  ~SeenSet();
  SeenSet(const SeenSet&) = delete;
  SeenSet& operator=(const SeenSet&) = delete;

  // Slots for stage 7's 2.2 million positions at under 85 % load: a probe looks at a whole
  // bucket at a time, and stays short that full.
  static constexpr std::size_t kFirstCapacity = std::size_t{5} << 19;
  static constexpr int kParts = 64;
  static constexpr unsigned kBucket = kBucketSlots;
  static constexpr int kHomeBits = 26;  // 32 bits of a scrambled key: 6 for the part
  static constexpr std::uint32_t kHomeMask = (1u << kHomeBits) - 1;
  // A part counts as full at this share of its slots: probes stay short, and a full part
  // has the set grow before a probe could run out of empty slots.
  static constexpr double kFullLoad = 0.9;

  std::size_t capacity() const { return capacity_; }
  // Makes room for at least `count` slots (a whole number per part), all empty; what the
  // set held is lost.
  void allocate(std::size_t count);
  void swap(SeenSet& other) noexcept;
  // Empties every slot, sweeping only the blocks of slots that claims wrote to.
  void clear();
  // Empties a slot claimed since the last clear: the claims of a layer that found the set
  // full are taken back, last first, so that every probe left reads as before them.
  void erase(std::uint32_t slot) {
    keys_[slot] = 0;
    --used_[slot / part_slots_].claims;
  }
  // Calls f(key) for every key in the set.
  template <typename F>
  void for_each_key(F f) const {
    for (std::size_t i = 0; i < capacity_; ++i)
      if (keys_[i] != 0) f(keys_[i]);
  }

  // The top bits of the scrambled key pick its part, the bits below its home there.
  static std::uint32_t mixed(std::uint64_t key) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15u) >> 32);
  }
  static int part_of(std::uint32_t mixed) { return static_cast<int>(mixed >> kHomeBits); }
  int part(std::uint64_t key) const { return part_of(mixed(key)); }
  // The first slot of the key's home bucket.
  std::size_t home(std::uint32_t mixed) const {
    const std::size_t first = static_cast<std::size_t>(part_of(mixed)) * part_slots_;
    // In 64 bits: size_t has 32 where the browser build runs.
    const std::uint64_t within = (mixed & kHomeMask) * static_cast<std::uint64_t>(part_buckets_);
    return first + static_cast<std::size_t>(within >> kHomeBits) * kBucket;
  }
  // Always inlined: GCC counts a prefetch as free of side effects, and a call to it left
  // out of line may be dropped as dead code.
  [[gnu::always_inline]] void prefetch(std::uint64_t key) const {
    __builtin_prefetch(&keys_[home(mixed(key))], 1);
  }

  // How insert found its key.
  enum class Found { kClaimed, kAlready, kFull };

  // The slot of `key`, claiming an empty one for it if it is not there; kFull, and no slot,
  // when that would fill its part past kFullLoad. Only one lane at a time may insert into a
  // part.
  std::uint32_t insert(std::uint64_t key, Found& found) {
    const std::uint32_t m = mixed(key);
    const int p = part_of(m);
    const std::size_t first = static_cast<std::size_t>(p) * part_slots_;
    const std::size_t end = first + part_slots_;
    for (std::size_t b = home(m);; b = b + kBucket == end ? first : b + kBucket) {
      // A bucket is looked at whole: the key, or else its first empty slot. Its keys fill it
      // from the front (a claim takes the first empty slot, and claims are taken back last
      // first), so a key sought lies before every empty slot.
      const std::uint32_t marks =
          wide_ ? bucket_marks_wide(keys_ + b, key) : bucket_marks_narrow(keys_ + b, key);
      if (marks == 0) continue;  // full, and the key is not there
      // Whether the key is new is a toss-up to the branch predictor: decided without a
      // branch, the new key written either way.
      const bool fresh = (marks & 0xFF) == 0;
      if (fresh && used_[p].claims >= part_full_) {
        found = Found::kFull;
        return 0;
      }
      const std::size_t i =
          b + static_cast<unsigned>(std::countr_zero(fresh ? marks >> kBucket : marks));
      keys_[i] = key;
      used_[p].claims += fresh ? 1u : 0u;
      // Lanes owning neighbouring parts may mark one block at once.
      __atomic_store_n(&dirty_[i >> kBlockShift], 1, __ATOMIC_RELAXED);
      found = fresh ? Found::kClaimed : Found::kAlready;
      return static_cast<std::uint32_t>(i);
    }
  }
  std::uint64_t key(std::uint32_t slot) const { return keys_[slot]; }

 private:
  static constexpr int kBlockShift = 9;  // a page of keys a block
  platform::ZeroedPages pages_;
  std::vector<std::uint8_t> dirty_;  // per block of slots: a claim wrote to it
  std::uint64_t* keys_ = nullptr;    // on a 64-byte boundary: a bucket is one cache line
  bool wide_ = wide_marks_supported();
  std::size_t capacity_ = 0;
  std::size_t part_slots_ = kBucket;
  std::size_t part_buckets_ = 1;
  std::uint32_t part_full_ = 0;  // claims a part takes before it counts as full
  // Claims of each part, one cache line apart: the lanes of a shared layer count their
  // own parts' at once.
  struct alignas(64) Used {
    std::uint32_t claims = 0;
  };
  Used used_[kParts];
};

}  // namespace torikago::solver
