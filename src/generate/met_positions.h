#pragma once
// The positions a breadth-first walk has met, in the order it met them (so that a layer is
// a run of them), each with the tilt that led to it, and an index to tell a new one from
// one met before. The index holds a number and a few bits of the hash of each position,
// not the position itself: eight to a cache line, and whole positions are compared only
// when those bits agree. A climb asks for thousands of walks: the index is kept between
// them and cleared by a generation number, not by a fill.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/compact_stage.h"

namespace torikago::generate {

// A position and the tilt that led to it: 0 for the start; `caught` when that tilt caught;
// `parent`, the number of the position it was tilted from.
struct Reached {
  solver::Position position;
  std::int8_t came = 0;
  bool caught = false;
  std::uint32_t parent = 0;
};

class MetPositions {
 public:
  // Forgets every position but the start.
  void start(const solver::Position& first) {
    met_.clear();
    if (++generation_ == 0) {  // the generations wrapped: every slot is cleared once
      slots_.assign(slots_.size(), Slot{});
      generation_ = 1;
    }
    if (slots_.empty()) resize(kFirstSize);
    add(Reached{first});
  }

  // Adds r when its position is new, and says whether it was.
  bool add(const Reached& r) {
    if (2 * (met_.size() + 1) > slots_.size()) grow();
    if (!place(r.position, hash(r.position), static_cast<std::uint32_t>(met_.size()))) {
      return false;
    }
    met_.push_back(r);
    return true;
  }

  std::size_t size() const { return met_.size(); }
  const Reached& operator[](std::size_t i) const { return met_[i]; }

 private:
  // Room for several times the positions of a climb's walk: the fuller an index of linear
  // probes, the longer its runs.
  static constexpr std::size_t kFirstSize = 32768;
  // One word says both "in use in this walk" and "its position may be this one": its hash's
  // tag in the high half, the generation in the low.
  struct Slot {
    std::uint32_t index = 0;  // into met_
    std::uint32_t key = 0;
  };

  // Three products side by side, their high bits taken: each high bit of a product depends
  // on every bit of its set, and no product waits for another.
  static std::uint64_t hash(const solver::Position& p) {
    return (p.persons * 0x9E3779B97F4A7C15u) ^ (p.birds * 0xBF58476D1CE4E5B9u) ^
           (p.caught * 0x94D049BB133111EBu);
  }

  bool place(const solver::Position& p, std::uint64_t h, std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    // The bits below those of the first slot.
    const std::uint32_t key = static_cast<std::uint32_t>(h >> 16 & 0xFFFF0000u) | generation_;
    for (auto i = static_cast<std::size_t>(h >> shift_);; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.key == key) {
        if (met_[s.index].position == p) return false;
      } else if (static_cast<std::uint16_t>(s.key) != generation_) {
        s = Slot{index, key};
        return true;
      }
    }
  }

  // Twice the slots, and every position met placed again (in a fresh generation).
  void grow() {
    resize(slots_.size() * 2);
    generation_ = 1;
    for (std::size_t k = 0; k < met_.size(); ++k) {
      const solver::Position& p = met_[k].position;
      place(p, hash(p), static_cast<std::uint32_t>(k));
    }
  }

  void resize(std::size_t slots) {
    slots_.assign(slots, Slot{});
    shift_ = 64 - std::countr_zero(slots);
  }

  std::vector<Reached> met_;
  int shift_ = 64;  // a hash's top bits number its first slot
  std::vector<Slot> slots_;
  std::uint16_t generation_ = 0;
};

}  // namespace torikago::generate
