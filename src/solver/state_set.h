#pragma once
// The set of positions seen: open addressing with linear probing over exact 64-bit keys
// (never 0, so 0 marks an empty slot). It doubles when three quarters full, which keeps a
// search's allocations to a handful however many positions it meets.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace torikago::solver {

class StateSet {
 public:
  StateSet() { clear(); }
  // Empties the set and shrinks it back to 2^bits slots.
  void clear(int bits = 16);
  // Starts loading the slot where `key` would go, so that a later insert finds it cached.
  void prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[home(key)]); }
  // Adds `key`; true if it was not there yet.
  bool insert(std::uint64_t key) {
    if (4 * (size_ + 1) > 3 * capacity_) grow();
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++size_;
        return true;
      }
    }
  }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }

 private:
  struct Free {
    void operator()(std::uint64_t* p) const { std::free(p); }
  };
  using Slots = std::unique_ptr<std::uint64_t[], Free>;
  static Slots allocate(std::size_t count);
  static std::uint64_t scramble(std::uint64_t key) { return key * 0x9E3779B97F4A7C15u; }
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>(scramble(key) >> shift_);
  }
  void grow();

  Slots slots_;
  std::size_t capacity_ = 0;
  int shift_ = 64;
  std::size_t size_ = 0;
};

}  // namespace torikago::solver
