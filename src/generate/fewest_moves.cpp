#include "generate/fewest_moves.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

// Positions met, in open addressing: a climb asks for thousands of walks, so the slots are
// kept between them (one set a thread) and cleared by a generation number, not by a fill.
// Most walks are small: the set starts small, so that it stays in the cache, and doubles
// when half full.
class SeenSet {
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

  bool place(const solver::Position& p) {
    std::uint64_t h = (p.persons * 0x9E3779B97F4A7C15u) ^ (p.birds * 0xBF58476D1CE4E5B9u) ^
                      (p.caught * 0x94D049BB133111EBu);
    h ^= h >> 29;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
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

}  // namespace

int fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  const board::Catalogue catalogue = catalogue_of(s);
  thread_local solver::CompactStage c;
  c = solver::CompactStage{};
  solver::make_compact_stage(c, catalogue, 0);
  thread_local SeenSet seen;
  thread_local std::vector<solver::Position> layer, next;
  seen.start();
  seen.insert(c.start);
  layer.assign(1, c.start);
  std::size_t met = 1;
  for (int depth = 1; depth <= board::kMoveLimit && !layer.empty(); ++depth) {
    next.clear();
    for (const solver::Position& p : layer) {
      for (int d = 1; d <= 4; ++d) {
        const solver::Position q = solver::tilt(c, p, d);
        if (q.birds == 0) return depth;
        if (seen.insert(q)) {
          if (++met > most_positions) return 0;
          next.push_back(q);
        }
      }
    }
    layer.swap(next);
  }
  return 0;
}

}  // namespace torikago::generate
