#pragma once
// The breadth-first search behind every solve, one layer of positions at a time, spread
// over the lanes of a worker pool.
//
// Its result is the one-lane search's, whatever the number of lanes. That search takes the
// nodes of a layer in order and their tilts left, up, right, down, and keeps a position
// the first time a tilt reaches it; so a node's order in its layer is the order of its
// origin, the pair (parent's number, tilt). Lanes expand slices of the layer at once, each
// position keeps the least origin that reached it, and the next layer is laid out by
// origin. The count of positions stored and the solution traced back are then the same.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/compact_stage.h"
#include "solver/page_array.h"
#include "solver/seen_set.h"
#include "solver/solution.h"
#include "solver/state_code.h"
#include "solver/worker_pool.h"

namespace torikago::solver {

class LayeredSearch {
 public:
  // The set's size as a search of stage `s` starts, the one rule for every search: from
  // the stage's open cells. A stage of few cells has few positions (the built-in stages of
  // up to 22 cells have at most 51 thousand), so its set starts small and its pages cost
  // nothing; a large one may have millions (stage 7's 54 cells, 2.2 million), which
  // growing again and again would hold up. Either grows when it must.
  static constexpr int kSmallStageCells = 32;
  static constexpr std::size_t kSmallStageCapacity = std::size_t{1} << 17;
  static std::size_t first_capacity(const CompactStage& s) {
    return s.cells <= kSmallStageCells ? kSmallStageCapacity : SeenSet::kFirstCapacity;
  }

  explicit LayeredSearch(int lanes) : LayeredSearch(lanes, 0) {}
  // A fixed first size instead (0: the stage's): a test that makes the set grow again and
  // again.
  LayeredSearch(int lanes, std::size_t capacity);

  // Solves from `from` within `limit` moves into `out` (solved, fewest, states, moves).
  // `stop`, when given and set, ends the search between two layers with no solve: a
  // search nobody waits for any more (a stage left) ends within a layer's time.
  // `between_layers`, when given, is called after each layer.
  void run(const CompactStage& s, const Position& from, int limit, Solution& out,
           const std::atomic<bool>* stop = nullptr,
           const std::function<void()>& between_layers = {});

  std::size_t stored() const { return node_slot_.size(); }

 private:
  struct Candidate {
    std::uint32_t slot;
    std::uint32_t origin;
    Node node;
  };
  struct alignas(64) Lane {  // one cache line apart: lanes write only their own
    std::vector<Candidate> found;
    std::uint32_t solve = SeenSet::kNone;  // least origin of a tilt that solves
    std::size_t placed = 0;
    std::size_t offset = 0;
  };

  // A position reached, between the prefetch of its slot and its insert.
  struct Pending {
    std::uint64_t key;
    std::uint32_t origin;
    Node node;
  };
  // Inlined into its callers, which are built for the processor's bit count.
  template <bool kShared, typename Full, typename Take>
  [[gnu::always_inline]] std::uint32_t tilt_layer(const CompactStage& s, std::size_t lo,
                                                  std::size_t hi, Full full, Take take);
  std::uint32_t expand_alone(const CompactStage& s, bool& fits);
  void expand(const CompactStage& s, int lane, int lanes);
  void place(int lane, int lanes);
  void count(int lane, int lanes);
  void gather(int lane, int lanes);
  void forget_previous(const CompactStage& s);
  void grow();
  void trace_back(std::uint32_t solve, bool start_flipped, Solution& out) const;

  WorkerPool pool_;
  std::size_t first_capacity_;  // 0: from the stage
  SeenSet seen_;
  PageArray<std::uint32_t> node_slot_;  // every stored node's slot, by node number
  // Every stored node's origin, by node number: what the trace back follows. Written in
  // node order, so a one-lane search never touches the set's own origins, which only the
  // lanes of a shared layer need while they settle its least origins.
  PageArray<std::uint32_t> node_origin_;
  PageArray<Node> layer_, next_;      // the positions of the layer being expanded, the next
  std::vector<std::uint32_t> order_;  // 4 per node of the layer, by origin: lane and index
  std::vector<Lane> lanes_;
  std::atomic<std::size_t> claims_{0};  // slots taken in this layer, reported in batches
  std::atomic<bool> full_{false};       // the layer must be expanded again in a larger set
  std::size_t room_ = 0;                // claims the set takes before it counts as full
  int layer_number_ = 0;                // the layer being found, as the set marks its keys
  bool shared_layers_ = false;          // a layer was shared since the set was last cleared
  std::uint32_t begin_ = 0;             // number of the layer's first node
  std::size_t cutoff_ = 0;              // origins from here on do not count (past the solve)
};

}  // namespace torikago::solver
