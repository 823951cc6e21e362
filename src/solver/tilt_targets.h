#pragma once
// What each position's four tilts reach, for the distance table's build: its largest
// array. A third of the tilts change nothing (the tilt the position came by, at least), so
// each position keeps what kind its four are in one byte, and only the tilts that reach a
// stored position keep that position's number, in three bytes, one after another. A
// block's first number is kept every kBlock positions, so that any position's tilts are
// found in a few steps.
//
// Positions are added in the order of their numbers: the newest ones wait in a small
// window where their tilts may be set in any order, and go into the kept bytes as the
// window moves on.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/page_array.h"

namespace torikago::solver {

class TiltTargets {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;      // a tilt that changes nothing
  static constexpr std::uint32_t kSolves = 0xFFFFFFFEu;    // a tilt that leaves no free bird
  static constexpr std::size_t kMostPositions = 0xFFFFFE;  // numbers in three bytes
  using Four = std::array<std::uint32_t, 4>;

  // Positions, those in the window included.
  std::size_t positions() const { return kept_ + window_.size(); }

  // Room for this many positions, taken only as written: growing into it keeps no old
  // copy beside the new one.
  void reserve(std::size_t positions) {
    kinds_.reserve(positions);
    numbers_.reserve(3 * 4 * positions);
    block_first_.reserve(positions / kBlock + 1);
  }

  // Puts the window's positions into the kept bytes and opens a window up to `end`
  // positions in all, their tilts changing nothing until set.
  void open_until(std::size_t end) {
    close();
    window_.assign(end > kept_ ? end - kept_ : 0, Four{kNone, kNone, kNone, kNone});
  }
  void close() {
    for (const Four& four : window_) keep(four);
    window_.clear();
  }
  // Closes the window and adds positions up to `end` in all whose tilts all change nothing.
  void keep_still_until(std::size_t end) {
    close();
    while (kept_ < end) keep(Four{kNone, kNone, kNone, kNone});
  }

  // Tilt d (0 to 3) of position n, in the window.
  void set(std::size_t n, int d, std::uint32_t to) { window_[n - kept_][d] = to; }

  // Tilt d of position n, wherever it is.
  std::uint32_t at(std::size_t n, int d) const {
    if (n >= kept_) return window_[n - kept_][d];
    // The numbers before it in its block: the block's kinds read as two words (the array
    // keeps a block's room past its end), cut where tilt d begins.
    const std::size_t block = n - n % kBlock;
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, kinds_.data() + block, sizeof low);
    std::memcpy(&high, kinds_.data() + block + 8, sizeof high);
    const unsigned bits = 8 * static_cast<unsigned>(n - block) + 2 * static_cast<unsigned>(d);
    low &= bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    high &= bits <= 64 ? 0 : (std::uint64_t{1} << (bits - 64)) - 1;
    const std::size_t first = block_first_[n / kBlock] + numbers_among(low) + numbers_among(high);
    return target(kinds_[n], d, first);
  }

  // One kept position's tilts: whether one of them solves, and the numbers of the
  // positions the others reach (in the order of the tilts).
  class Of {
   public:
    bool solves() const { return (kinds_ & 0xAA) != 0; }
    int count() const { return numbers_in(kinds_); }
    std::uint32_t number(int i) const {
      const std::uint8_t* at = numbers_ + 3 * i;
      return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16;
    }

   private:
    friend class TiltTargets;
    Of(std::uint8_t kinds, const std::uint8_t* numbers) : kinds_(kinds), numbers_(numbers) {}
    std::uint8_t kinds_;
    const std::uint8_t* numbers_;
  };

  // Every kept position's tilts, from the last number to the first, while f(n, of) says to
  // go on: false when it stopped.
  template <typename F>
  bool each_backward(const F& f) const {
    std::size_t end = numbers_.size();
    for (std::size_t n = kept_; n-- > 0;) {
      end -= 3 * static_cast<std::size_t>(numbers_in(kinds_[n]));
      if (!f(n, Of(kinds_[n], numbers_.data() + end))) return false;
    }
    return true;
  }
  // The same from the first number to the last.
  template <typename F>
  bool each_forward(const F& f) const {
    std::size_t first = 0;
    for (std::size_t n = 0; n < kept_; ++n) {
      if (!f(n, Of(kinds_[n], numbers_.data() + first))) return false;
      first += 3 * static_cast<std::size_t>(numbers_in(kinds_[n]));
    }
    return true;
  }

  std::size_t bytes() const { return kinds_.size() + numbers_.size() + 4 * block_first_.size(); }

 private:
  static constexpr std::size_t kBlock = 16;
  static constexpr std::size_t kFirstBytes = std::size_t{1} << 16;
  // Two bits a tilt; a fresh byte is four tilts that change nothing.
  static constexpr std::uint8_t kChanges = 0, kNumber = 1, kSolving = 2;

  static std::uint8_t kind(std::uint8_t kinds, int d) { return kinds >> (2 * d) & 3; }
  // Tilts of kNumber among the four of each kinds byte.
  static constexpr auto kNumbersIn = [] {
    std::array<std::uint8_t, 256> counts{};
    for (int kinds = 0; kinds < 256; ++kinds)
      for (int d = 0; d < 4; ++d)
        counts[kinds] =
            static_cast<std::uint8_t>(counts[kinds] + ((kinds >> (2 * d) & 3) == kNumber));
    return counts;
  }();
  static int numbers_in(std::uint8_t kinds) { return kNumbersIn[kinds]; }
  // The same over a word of kinds: its fields of kNumber counted in parallel (no
  // instruction for counting bits is assumed).
  static std::size_t numbers_among(std::uint64_t kinds) {
    std::uint64_t ones = kinds & ~(kinds >> 1) & 0x5555555555555555u;  // a bit per kNumber
    ones = (ones & 0x3333333333333333u) + (ones >> 2 & 0x3333333333333333u);
    ones = (ones + (ones >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::size_t>((ones * 0x0101010101010101u) >> 56);
  }
  // Tilt d, its number (if it has one) at `first` among the numbers.
  std::uint32_t target(std::uint8_t kinds, int d, std::size_t first) const {
    switch (kind(kinds, d)) {
      case kNumber: {
        const std::uint8_t* at = numbers_.data() + 3 * first;
        return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16;
      }
      case kSolving:
        return kSolves;
      default:
        return kNone;
    }
  }
  void keep(const Four& four) {
    std::size_t at = numbers_.size();
    if (kept_ % kBlock == 0) block_first_.push_back(static_cast<std::uint32_t>(at / 3));
    std::uint8_t kinds = 0;
    // Room for all four, cut to those kept below; first grown in one step past the pages a
    // small table would otherwise map one after another.
    numbers_.make_room(std::max(at + 3 * 4, kFirstBytes));
    numbers_.resize(at + 3 * 4);
    std::uint8_t* out = numbers_.data() + at;
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = four[d];
      if (to == kNone) continue;
      if (to == kSolves) {
        kinds = static_cast<std::uint8_t>(kinds | kSolving << (2 * d));
        continue;
      }
      kinds = static_cast<std::uint8_t>(kinds | kNumber << (2 * d));
      *out++ = static_cast<std::uint8_t>(to);
      *out++ = static_cast<std::uint8_t>(to >> 8);
      *out++ = static_cast<std::uint8_t>(to >> 16);
    }
    numbers_.resize(static_cast<std::size_t>(out - numbers_.data()));
    kinds_.make_room(std::max(kept_ + kBlock, kFirstBytes));  // a block's room past the end
    kinds_.push_back(kinds);
    ++kept_;
  }

  // In pages of their own: let go, they go back to the system at once.
  PageArray<std::uint8_t> kinds_{false};         // each position's four kinds
  PageArray<std::uint8_t> numbers_{false};       // the numbers, three bytes each
  PageArray<std::uint32_t> block_first_{false};  // each block's first number
  std::size_t kept_ = 0;
  std::vector<Four> window_;
};

}  // namespace torikago::solver
