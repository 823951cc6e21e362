#pragma once
// The breadth-first search behind every solve, one layer of positions at a time, spread
// over the lanes of a worker pool.
//
// Its result is the one-lane search's, whatever the number of lanes. That search takes the
// nodes of a layer in order and their tilts left, up, right, down, and keeps a position
// the first time a tilt reaches it; so a node's order in its layer is the order of its
// origin, the pair (parent's number, tilt). A layer large enough for several lanes is
// expanded in two steps: the lanes tilt slices of the layer, each position going to the
// lane that owns its part of the set; then each lane inserts what it was sent, taking the
// slices in order, so that a position is first met by its least origin, as in one lane.
// The next layer is laid out by origin. The count of positions stored and the solution
// traced back are then the same.

#include <array>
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

  // A layer is shared out only when each lane gets this many of its nodes: below that,
  // waking the lanes, sending positions between them and laying them out by origin cost
  // more than the lanes win.
  static constexpr std::size_t kNodesPerLane = 32768;

  explicit LayeredSearch(int lanes) : LayeredSearch(lanes, 0) {}
  // A fixed first size instead (0: the stage's), and fewer nodes a lane: a test that makes
  // the set grow again and again, in shared layers too.
  LayeredSearch(int lanes, std::size_t capacity, std::size_t nodes_per_lane = kNodesPerLane);

  // Asked before each shared layer, when given: how many processors other programs leave
  // idle. A layer takes no more lanes than that.
  void set_idle_processors(std::function<int()> idle) { idle_processors_ = std::move(idle); }

  // Solves from `from` within `limit` moves into `out` (solved, fewest, states, moves).
  // `stop`, when given and set, ends the search between two layers with no solve: a
  // search nobody waits for any more (a stage left) ends within a layer's time.
  // `between_layers`, when given, is called after each layer.
  void run(const CompactStage& s, const Position& from, int limit, Solution& out,
           const std::atomic<bool>* stop = nullptr,
           const std::function<void()>& between_layers = {});

  std::size_t stored() const { return node_origin_.size(); }

 private:
  // A position reached, with its key and origin: queued between the prefetch of its slot
  // and its insert, or, in a shared layer, sent to the lane that owns its part of the set.
  struct Reached {
    std::uint64_t key;
    std::uint32_t origin;
    Node node;
  };
  // What is sent, packed to 24 bytes.
  struct Sent {
    std::uint64_t key;
    std::uint64_t birds;
    std::uint32_t meta;
    std::uint32_t origin;
  };
  // A position a shared layer met first, with the slot it claimed.
  struct Candidate {
    std::uint32_t slot;
    std::uint32_t origin;
    Node node;
  };
  struct alignas(64) Lane {  // one cache line apart: lanes write only their own
    // sent[k]: for lane k, the owner of the positions' parts. Room for the most a slice
    // can send is reserved and kept: only what is written is ever taken from the system.
    std::vector<PageArray<Sent>> sent;
    PageArray<Candidate> found{false};
    std::uint32_t solve = kNoSolve;  // least origin of a tilt that solves
    bool full = false;               // a part this lane owns filled up
    std::size_t placed = 0;
    std::size_t offset = 0;
  };
  static constexpr std::uint32_t kNoSolve = 0xFFFFFFFFu;

  // Inlined into its callers, which are built for the processor's bit count.
  template <bool kPrefetch, typename Full, typename Take>
  [[gnu::always_inline]] std::uint32_t tilt_layer(const CompactStage& s, std::size_t lo,
                                                  std::size_t hi, Full full, Take take);
  std::uint32_t expand_alone(const CompactStage& s, bool& fits);
  int lanes_for(std::size_t layer) const;
  bool expand_shared(const CompactStage& s, int lanes, std::uint32_t& solve);
  void reach(const CompactStage& s, int lane, int lanes);
  void claim(int lane, int lanes);
  void place(int lane, std::size_t first);
  void count(int lane, int lanes);
  void gather(int lane, int lanes);
  void forget_previous(const CompactStage& s);
  void take_back_layer();
  void grow();
  void trace_back(std::uint32_t solve, bool start_flipped, Solution& out) const;

  WorkerPool pool_;
  std::size_t first_capacity_;  // 0: from the stage
  std::size_t nodes_per_lane_;
  std::function<int()> idle_processors_;
  SeenSet seen_;
  // Every stored node's origin, by node number: what the trace back follows.
  PageArray<std::uint32_t> node_origin_;
  PageArray<std::uint32_t> layer_slots_;  // the slots a one-lane layer claimed, in order
  PageArray<Node> layer_, next_;          // the positions of the layer being expanded, the next
  std::vector<std::uint32_t> order_;      // 4 per node of the layer, by origin: lane and index
  std::vector<Lane> lanes_;
  // The lane that owns each part of the set in a shared layer: a look-up, where the
  // remainder by the number of lanes would take a division for every position reached.
  std::array<std::uint8_t, SeenSet::kParts> owner_{};
  std::uint32_t begin_ = 0;                      // number of the layer's first node
  std::size_t round_begin_ = 0, round_end_ = 0;  // the nodes of a shared layer's round
  std::size_t cutoff_ = 0;              // origins from here on do not count (past the solve)
  bool wide_bits_ = fast_bit_gather();  // the caught birds packed by one instruction
};

}  // namespace torikago::solver
