#pragma once
// A set of positions in open addressing, for the generator's walks: a climb asks for
// thousands of them, so the slots are kept between walks and cleared by a generation
// number, not by a fill.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/compact_stage.h"

namespace torikago::generate {

// Most walks are small: the set starts small, so that it stays in the cache, and doubles
// when half full.
class PositionSet {
 public:
  void start() {
    count_ = 0;
    if (slots_.size() != kFirstSize) {
      slots_.assign(kFirstSize, Slot{});
      generation_ = 0;
    }
    if (++generation_ == 0) {  // the generations wrapped: every slot is cleared once
      slots_.assign(slots_.size(), Slot{});
      generation_ = 1;
    }
  }

  bool contains(const solver::Position& p) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(p) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return false;
      if (s.position == p) return true;
    }
  }

  // True when p was not there before.
  bool insert(const solver::Position& p) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    if (!place(p)) return false;
    ++count_;
    return true;
  }

 private:
  static constexpr std::size_t kFirstSize = 4096;
  struct Slot {
    solver::Position position;
    std::uint32_t generation = 0;
  };

  static std::size_t hash(const solver::Position& p) {
    const std::uint64_t h = (p.persons * 0x9E3779B97F4A7C15u) ^ (p.birds * 0xBF58476D1CE4E5B9u) ^
                            (p.caught * 0x94D049BB133111EBu);
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  bool place(const solver::Position& p) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(p) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = Slot{p, generation_};
        return true;
      }
      if (s.position == p) return false;
    }
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::uint32_t was = generation_;
    generation_ = 1;
    for (const Slot& s : old) {
      if (s.generation == was) place(s.position);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace torikago::generate
