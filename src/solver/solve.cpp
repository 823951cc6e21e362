#include "solver/solve.h"

#include <algorithm>

namespace torikago::solver {
namespace {

// Successors wait in a short queue between the prefetch of their slot and their insert, so
// that the set's cache misses overlap instead of coming one after another.
class InsertQueue {
 public:
  InsertQueue(StateSet& seen, NodeStore& nodes) : seen_(seen), nodes_(nodes) {}
  void push(const Node& node) {
    const std::uint64_t key = key_of(node);
    seen_.prefetch(key);
    if (count_ == kDepth) take();
    pending_[(first_ + count_) % kDepth] = Pending{node, key};
    ++count_;
  }
  void flush() {
    while (count_ != 0) take();
  }

 private:
  static constexpr int kDepth = 16;
  struct Pending {
    Node node;
    std::uint64_t key;
  };
  void take() {
    const Pending& p = pending_[first_];
    if (seen_.insert(p.key)) nodes_.push_back(p.node);
    first_ = (first_ + 1) % kDepth;
    --count_;
  }
  StateSet& seen_;
  NodeStore& nodes_;
  Pending pending_[kDepth];
  int first_ = 0;
  int count_ = 0;
};

// One of a position and its mirror image stands for both: the lesser, compared as plain
// numbers. Returns whether that is the mirror image.
bool canonical(const CompactStage& s, Position& p) {
  if (!s.symmetric) return false;
  // Compared as (all birds, persons, caught birds); most positions differ from their mirror
  // image in the birds already, so the rest is mirrored only when it decides.
  const std::uint64_t all = p.birds | p.caught;
  const std::uint64_t mirrored = mirror_set(s, all);
  if (mirrored > all) return false;
  if (mirrored == all) {
    const std::uint64_t persons = mirror_set(s, p.persons);
    if (persons > p.persons) return false;
    if (persons == p.persons && mirror_set(s, p.caught) >= p.caught) return false;
  }
  p = mirror(s, p);
  return true;
}

// Walks from the solved position back to the start, then forward again to turn each tilt
// from the frame of the stored node into the frame of the real board.
void trace_back(const NodeStore& nodes, int last_move, Node from, Solution& out) {
  std::array<bool, board::kMoveLimit + 1> flip{};  // flip[m]: node m is stored mirrored
  out.moves[out.fewest - 1] = static_cast<std::int8_t>(last_move);
  for (int m = out.fewest - 1; m >= 1; --m) {
    flip[m] = flipped(from);
    const int seen = arrival(from);
    out.moves[m - 1] = static_cast<std::int8_t>(flip[m] ? mirror_direction(seen) : seen);
    from = nodes[from.parent];
  }
  bool mirrored = flipped(from);  // the start node
  for (int m = 0; m < out.fewest; ++m) {
    if (mirrored) out.moves[m] = static_cast<std::int8_t>(mirror_direction(out.moves[m]));
    mirrored = mirrored != flip[m + 1];
  }
}

}  // namespace

Solution Solver::solve(const board::Catalogue& c, int stage) {
  make_compact_stage(compact_, c, stage);
  Solution out;
  out.stage = stage;
  out.target = c.mokuhyo[stage];
  search(compact_, compact_.start, board::kMoveLimit, out);
  return out;
}

Solution Solver::solve_from(const CompactStage& s, const Position& from, int moves_left) {
  Solution out;
  if (from.birds == 0) {
    out.solved = true;  // nothing left to catch: solved in no moves
    out.states = 1;
    return out;
  }
  search(s, from, std::clamp(moves_left, 0, board::kMoveLimit), out);
  return out;
}

void Solver::search(const CompactStage& s, const Position& from, int limit, Solution& out) {
  seen_.clear();
  nodes_.clear();
  Position first = from;
  const bool first_flipped = canonical(s, first);
  const Node start = pack(first, 0, first_flipped, 0);
  seen_.insert(key_of(start));
  nodes_.push_back(start);
  InsertQueue queue(seen_, nodes_);
  std::uint32_t begin = 0;
  // Layer by layer: the nodes of `depth` moves are [begin, end). The state needs no last
  // direction: after a tilt every free piece rests against that side, and caught birds only
  // block more, so the same tilt again changes nothing (and the play loop would not even
  // count it). A tilt that changes nothing leads back to a known position, which the search
  // drops like any other.
  for (int depth = 0; depth < limit && begin < nodes_.size(); ++depth) {
    const std::uint32_t end = nodes_.size();
    for (std::uint32_t i = begin; i < end; ++i) {
      const Node node = nodes_[i];
      const Position here = unpack(node);
      const int came = arrival(node);
      for (int d = 1; d <= 4; ++d) {
        if (d == came) continue;
        Position next = tilt(s, here, d);
        if (next == here) continue;
        if (next.birds == 0) {
          queue.flush();
          out.solved = true;
          out.fewest = depth + 1;
          out.states = nodes_.size() + 1;
          trace_back(nodes_, d, node, out);
          return;
        }
        const bool flip = canonical(s, next);
        queue.push(pack(next, flip ? mirror_direction(d) : d, flip, i));
      }
    }
    queue.flush();
    begin = end;
  }
  out.states = nodes_.size();
}

}  // namespace torikago::solver
