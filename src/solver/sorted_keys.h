#pragma once
// The distance table's keys, in ascending order, in a quarter of their bytes: each key's
// low 16 bits stand alone, and its high bits once for the whole run of keys that shares
// them (the positions of one stage share most of their high bits: a person pair and the
// caught birds, with only the birds' places changing below). A look-up is two binary
// searches, and exact: a key not put in is never found.

#include <cstddef>
#include <cstdint>

#include "solver/page_array.h"

namespace torikago::solver {

class SortedKeys {
 public:
  static constexpr int kLowBits = 16;

  // Appends `key`, greater than every key put in before.
  void push_back(std::uint64_t key);
  std::size_t size() const { return low_.size(); }

  // The place of `key` among the keys, or size() when it is not among them.
  std::size_t find(std::uint64_t key) const;

  // Calls out(key) for every key in order.
  template <typename Out>
  void for_each(const Out& out) const {
    for (std::size_t run = 0; run < high_.size(); ++run) {
      const std::size_t end = run + 1 < high_.size() ? first_[run + 1] : low_.size();
      for (std::size_t i = first_[run]; i < end; ++i) out(high_[run] << kLowBits | low_[i]);
    }
  }

  std::size_t bytes() const {
    return low_.size() * sizeof(std::uint16_t) + high_.size() * sizeof(std::uint64_t) +
           first_.size() * sizeof(std::uint32_t);
  }

 private:
  // In pages of their own, as the table's other arrays: let go, they go back at once.
  PageArray<std::uint16_t> low_{false};    // every key's low bits
  PageArray<std::uint64_t> high_{false};   // each run's high bits, ascending
  PageArray<std::uint32_t> first_{false};  // each run's first key
};

}  // namespace torikago::solver
