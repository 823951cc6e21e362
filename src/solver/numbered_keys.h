#pragma once
// The keys of the distance table's positions in the order of their numbers, while the
// table is built: seven bytes a key where a word took eight. A key's bits 55 to 62 are
// always clear and its top bit always set (state_code.h), so the low 55 bits are all it
// holds; the top bit comes back as it is read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "solver/page_array.h"

namespace torikago::solver {

class NumberedKeys {
 public:
  static constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kKept = (std::uint64_t{1} << 56) - 1;

  std::size_t size() const { return size_; }
  // Room for this many, taken only as written.
  void reserve(std::size_t keys) { bytes_.reserve(kBytes * keys + kSlack); }
  void push_back(std::uint64_t key) {
    bytes_.make_room(kBytes * (size_ + 1) + kSlack);
    bytes_.resize(kBytes * (size_ + 1));
    const std::uint64_t kept = key & kKept;
    std::memcpy(bytes_.data() + kBytes * size_, &kept, kBytes);
    ++size_;
  }
  // One word read whole (the array keeps a byte of room past its end), cut to the key.
  std::uint64_t operator[](std::size_t n) const {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes_.data() + kBytes * n, sizeof word);
    return (word & kKept) | kTop;
  }
  const void* at(std::size_t n) const { return bytes_.data() + kBytes * n; }
  void swap(NumberedKeys& other) noexcept {
    bytes_.swap(other.bytes_);
    std::swap(size_, other.size_);
  }

 private:
  static constexpr std::size_t kBytes = 7;
  static constexpr std::size_t kSlack = sizeof(std::uint64_t) - kBytes;

  PageArray<std::uint8_t> bytes_{false};  // in pages of their own: let go, given back at once
  std::size_t size_ = 0;
};

}  // namespace torikago::solver
