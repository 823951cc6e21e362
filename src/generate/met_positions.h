#pragma once
// The positions a breadth-first walk has met, in the order it met them (so that a layer is
// a run of them), each with the tilt that led to it, and an index to tell a new one from
// one met before. The index holds a number and a few bits of the hash of each position,
// not the position itself: eight to a cache line, and whole positions are compared only
// when those bits agree. A climb asks for thousands of walks: the index is kept between
// them and cleared by a generation number, not by a fill.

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
    if (slots_.empty()) slots_.assign(kFirstSize, Slot{});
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
  static constexpr std::size_t kFirstSize = 16384;
  struct Slot {
    std::uint32_t index = 0;  // into met_
    std::uint16_t tag = 0;    // the hash's top bits
    std::uint16_t generation = 0;
  };

  static std::uint64_t hash(const solver::Position& p) {
    const std::uint64_t h = (p.persons * 0x9E3779B97F4A7C15u) ^ (p.birds * 0xBF58476D1CE4E5B9u) ^
                            (p.caught * 0x94D049BB133111EBu);
    const std::uint64_t m = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93u;
    return m ^ (m >> 32);
  }

  bool place(const solver::Position& p, std::uint64_t h, std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint16_t>(h >> 48);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = Slot{index, tag, generation_};
        return true;
      }
      if (s.tag == tag && met_[s.index].position == p) return false;
    }
  }

  // Twice the slots, and every position met placed again (in a fresh generation).
  void grow() {
    slots_.assign(slots_.size() * 2, Slot{});
    generation_ = 1;
    for (std::size_t k = 0; k < met_.size(); ++k) {
      const solver::Position& p = met_[k].position;
      place(p, hash(p), static_cast<std::uint32_t>(k));
    }
  }

  std::vector<Reached> met_;
  std::vector<Slot> slots_;
  std::uint16_t generation_ = 0;
};

}  // namespace torikago::generate
