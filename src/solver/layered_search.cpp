#include "solver/layered_search.h"

#include <algorithm>
#include <array>

#include "solver/canonical.h"

namespace torikago::solver {
namespace {

// An origin as one number, ordered as the one-lane search meets them: the parent's node
// number (plus 1, so that 0 is left for the start), the tilt 1..4 in the parent's frame,
// and whether the position is kept as its mirror image.
constexpr std::uint32_t origin_of(std::uint32_t parent, int d, bool flip) {
  return (parent + 1) << 3 | static_cast<std::uint32_t>(d - 1) << 1 | (flip ? 1u : 0u);
}
constexpr std::uint32_t parent_of(std::uint32_t origin) {
  return (origin >> 3) - 1;
}
constexpr int tilt_of(std::uint32_t origin) {
  return static_cast<int>(origin >> 1 & 3) + 1;
}
// The place of an origin in the next layer's order, among the 4 of each parent.
constexpr std::size_t rank_of(std::uint32_t origin) {
  return origin >> 1;
}

constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
constexpr int kLaneBits = 6;  // order_ entries: lane in the top bits, index below
constexpr std::uint32_t kIndexMask = (1u << (32 - kLaneBits)) - 1;

// Lanes report the slots they take in batches; the set counts as full at 90 % load, which
// leaves room for what the lanes take before they see it.
constexpr std::size_t kClaimBatch = 256;
constexpr double kFullLoad = 0.9;
constexpr double kGrowLoad = 0.7;  // between layers: probes stay short

// A layer smaller than this is expanded by one lane: waking the others costs more.
constexpr std::size_t kParallelLayer = 4096;

// Successors wait in a short queue between the prefetch of their slot and their insert, so
// that the set's cache misses overlap instead of coming one after another.
constexpr int kDepth = 16;

// How much the set grows at a time: each growth rehashes every stored position and takes
// fresh pages that the kernel clears, so a search that starts small grows in few steps.
constexpr std::size_t kGrowth = 4;

}  // namespace

LayeredSearch::LayeredSearch(int lanes, std::size_t capacity)
    : pool_(std::min(lanes, 1 << kLaneBits)),
      first_capacity_(capacity),
      lanes_(static_cast<std::size_t>(pool_.lanes())) {}

void LayeredSearch::forget_previous(const CompactStage& s) {
  // A set too small for this stage's start (left by a smaller stage) is made afresh.
  const std::size_t first = first_capacity_ != 0 ? first_capacity_ : first_capacity(s);
  if (seen_.capacity() < first) {
    seen_.allocate(first);
    node_slot_.reserve(first);  // no copying as it fills; untouched pages cost nothing
    node_origin_.reserve(first);
  } else {
    // The slots in use: every stored node's, and those claimed in the last layer.
    PageArray<std::uint32_t>& used = node_slot_;
    for (const Lane& l : lanes_)
      for (const Candidate& c : l.found) used.push_back(c.slot);
    seen_.clear(used, used.size(), shared_layers_);
  }
  shared_layers_ = false;
  node_slot_.clear();
  node_origin_.clear();
  for (Lane& l : lanes_) l.found.clear();
}

// Grows the set fourfold, keeping the stored nodes' keys only (their origins are in
// node_origin_): a layer that found the set too full is expanded again from scratch. No
// built-in stage gets here from its start.
void LayeredSearch::grow() {
  SeenSet bigger;
  bigger.allocate(seen_.capacity() * kGrowth);
  // Both the old slots and the new ones are read at random: fetched ahead, two stages deep,
  // so that the misses overlap.
  const std::size_t n = node_slot_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 2 * kDepth < n) seen_.prefetch_slot(node_slot_[i + 2 * kDepth]);
    if (i + kDepth < n) bigger.prefetch_key(seen_.key(node_slot_[i + kDepth]));
    std::uint32_t& slot = node_slot_[i];
    SeenSet::Found found = SeenSet::Found::kEarlier;
    slot = bigger.insert<false>(seen_.key(slot), seen_.layer(slot), found);
  }
  seen_.swap(bigger);
}

// The search's inner loops count bits everywhere.
TORIKAGO_WITH_POPCNT
void LayeredSearch::expand(const CompactStage& s, int lane, int lanes) {
  Lane& me = lanes_[static_cast<std::size_t>(lane)];
  me.solve = SeenSet::kNone;
  const std::size_t size = layer_.size();
  const std::size_t lo = size * static_cast<std::size_t>(lane) / static_cast<std::size_t>(lanes);
  const std::size_t hi =
      size * static_cast<std::size_t>(lane + 1) / static_cast<std::size_t>(lanes);
  std::fill(order_.begin() + static_cast<std::ptrdiff_t>(4 * lo),
            order_.begin() + static_cast<std::ptrdiff_t>(4 * hi), kEmpty);

  std::size_t claims = 0;  // empty slots this lane took, not yet added to claims_
  const auto take = [&](const Pending& p) {
    SeenSet::Found found = SeenSet::Found::kEarlier;
    const std::uint32_t slot = seen_.insert<true>(p.key, layer_number_, found);
    if (found == SeenSet::Found::kEarlier) return;  // met in an earlier layer: its origin is less
    if (found == SeenSet::Found::kClaimed && ++claims == kClaimBatch) {
      claims = 0;
      if (claims_.fetch_add(kClaimBatch, std::memory_order_relaxed) + kClaimBatch > room_)
        full_.store(true, std::memory_order_relaxed);
    }
    if (seen_.lower_origin(slot, p.origin)) me.found.push_back(Candidate{slot, p.origin, p.node});
  };
  // A lane that finds a solve stops there: nothing after that tilt counts.
  me.solve = tilt_layer<true>(
      s, lo, hi, [&] { return full_.load(std::memory_order_relaxed); }, take);
}

// One lane alone meets the origins in increasing order, so the first to reach a position in
// this layer is its least: it is stored at once, in its final place, and a position met
// again needs no look at its origin (nor does the set keep it). Returns the solving tilt's origin
// or kNone; false in `fits` when the set filled up (the layer's nodes are then taken back).
TORIKAGO_WITH_POPCNT
std::uint32_t LayeredSearch::expand_alone(const CompactStage& s, bool& fits) {
  const std::size_t stored = node_slot_.size();
  const auto full_at = static_cast<std::size_t>(kFullLoad * static_cast<double>(seen_.capacity()));
  next_.clear();
  bool full = false;
  const auto take = [&](const Pending& p) {
    SeenSet::Found found = SeenSet::Found::kEarlier;
    const std::uint32_t slot = seen_.insert<false>(p.key, layer_number_, found);
    if (found != SeenSet::Found::kClaimed) return;
    node_slot_.push_back(slot);
    node_origin_.push_back(p.origin);
    next_.push_back(p.node);
  };
  const std::uint32_t solve = tilt_layer<false>(
      s, 0, layer_.size(), [&] { return full = node_slot_.size() >= full_at; }, take);
  fits = !full;
  if (full) {
    node_slot_.resize(stored);
    node_origin_.resize(stored);
  }
  return full ? SeenSet::kNone : solve;
}

// Tilts the layer's nodes lo to hi each way they can go and hands every position they reach
// to `take` through a short queue: a position's slot is fetched as it joins the queue and
// looked at as it leaves, so that the set's cache misses overlap instead of coming one after
// another. `full()` is asked before each node; true stops the walk. Returns the origin of
// the first tilt that leaves no free bird (what is queued before it is taken), or kNone.
template <bool kShared, typename Full, typename Take>
inline std::uint32_t LayeredSearch::tilt_layer(const CompactStage& s, std::size_t lo,
                                               std::size_t hi, Full full, Take take) {
  std::array<Pending, kDepth> pending;
  int first = 0;
  int waiting = 0;
  const auto take_first = [&] {
    take(pending[static_cast<std::size_t>(first)]);
    first = (first + 1) % kDepth;
    --waiting;
  };
  std::uint32_t solve = SeenSet::kNone;
  for (std::size_t k = lo; k < hi && solve == SeenSet::kNone && !full(); ++k) {
    const std::uint32_t i = begin_ + static_cast<std::uint32_t>(k);
    const Node node = layer_[k];
    const Position here = unpack(node);
    // Tilting again the way the node came changes nothing; tilting back the other way ends
    // where that tilt from the node's parent ended (pieces that slid one way and then the
    // other lie as if they had slid the other way at once), a position met already, unless
    // the tilt here caught birds, which are in the way from then on.
    const int came = arrival(node);
    const int back = came != 0 && !caught_by_arrival(node) ? opposite_direction(came) : 0;
    for (int d = 1; d <= 4; ++d) {
      if (d == came || d == back) continue;
      Position next = tilt(s, here, d);
      if (next == here) continue;
      if (next.birds == 0) {
        solve = origin_of(i, d, false);
        break;
      }
      const bool caught = next.caught != here.caught;
      const bool flip = canonical(s, next);
      const Node found = pack(next, flip ? mirror_direction(d) : d, flip, caught);
      const std::uint64_t key = key_of(found);
      if (kShared)
        seen_.prefetch(key);
      else
        seen_.prefetch_key(key);
      if (waiting == kDepth) take_first();
      pending[static_cast<std::size_t>((first + waiting) % kDepth)] =
          Pending{key, origin_of(i, d, flip), found};
      ++waiting;
    }
  }
  while (waiting != 0) take_first();
  return solve;
}

// Each position goes to the place of its least origin; the lane that holds that origin
// puts it there.
void LayeredSearch::place(int lane, int) {
  const Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t base = 4 * static_cast<std::size_t>(begin_ + 1);
  for (std::size_t n = 0; n < me.found.size(); ++n) {
    const Candidate& c = me.found[n];
    if (seen_.origin(c.slot) != c.origin) continue;  // a lesser origin reached it too
    order_[rank_of(c.origin) - base] =
        static_cast<std::uint32_t>(lane) << (32 - kLaneBits) | static_cast<std::uint32_t>(n);
  }
}

void LayeredSearch::count(int lane, int lanes) {
  Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t size = std::min(order_.size(), cutoff_);
  const std::size_t lo = size * static_cast<std::size_t>(lane) / static_cast<std::size_t>(lanes);
  const std::size_t hi =
      size * static_cast<std::size_t>(lane + 1) / static_cast<std::size_t>(lanes);
  me.placed =
      static_cast<std::size_t>(std::count_if(order_.begin() + static_cast<std::ptrdiff_t>(lo),
                                             order_.begin() + static_cast<std::ptrdiff_t>(hi),
                                             [](std::uint32_t e) { return e != kEmpty; }));
}

void LayeredSearch::gather(int lane, int lanes) {
  const Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t size = order_.size();
  const std::size_t lo = size * static_cast<std::size_t>(lane) / static_cast<std::size_t>(lanes);
  const std::size_t hi =
      size * static_cast<std::size_t>(lane + 1) / static_cast<std::size_t>(lanes);
  std::size_t at = me.offset;
  const std::size_t stored = node_slot_.size() - next_.size();
  for (std::size_t x = lo; x < hi; ++x) {
    const std::uint32_t e = order_[x];
    if (e == kEmpty) continue;
    const Candidate& c = lanes_[e >> (32 - kLaneBits)].found[e & kIndexMask];
    node_slot_[stored + at] = c.slot;
    node_origin_[stored + at] = c.origin;
    next_[at] = c.node;
    ++at;
  }
}

void LayeredSearch::trace_back(std::uint32_t solve, bool start_flipped, Solution& out) const {
  std::array<bool, board::kMoveLimit + 1> flip{};  // flip[m]: node m is stored mirrored
  out.moves[static_cast<std::size_t>(out.fewest - 1)] = static_cast<std::int8_t>(tilt_of(solve));
  std::uint32_t node = parent_of(solve);
  for (int m = out.fewest - 1; m >= 1; --m) {
    const std::uint32_t origin = node_origin_[node];
    flip[static_cast<std::size_t>(m)] = (origin & 1) != 0;
    out.moves[static_cast<std::size_t>(m - 1)] = static_cast<std::int8_t>(tilt_of(origin));
    node = parent_of(origin);
  }
  // Each tilt was taken in the frame of the stored parent; turn them into the real board's.
  bool mirrored = start_flipped;
  for (int m = 0; m < out.fewest; ++m) {
    auto& move = out.moves[static_cast<std::size_t>(m)];
    if (mirrored) move = static_cast<std::int8_t>(mirror_direction(move));
    mirrored = mirrored != flip[static_cast<std::size_t>(m + 1)];
  }
}

void LayeredSearch::run(const CompactStage& s, const Position& from, int limit, Solution& out,
                        const std::atomic<bool>* stop,
                        const std::function<void()>& between_layers) {
  forget_previous(s);
  Position first = from;
  const bool start_flipped = canonical(s, first);
  const Node start = pack(first, 0, start_flipped);
  SeenSet::Found found = SeenSet::Found::kEarlier;
  const std::uint32_t root = seen_.insert<false>(key_of(start), 0, found);
  node_slot_.push_back(root);
  node_origin_.push_back(0);  // below every real origin
  layer_.clear();
  layer_.push_back(start);
  begin_ = 0;
  for (int depth = 0; depth < limit && !layer_.empty(); ++depth) {
    if (depth > 0 && between_layers) between_layers();
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return;
    const std::size_t size = layer_.size();
    layer_number_ = depth + 1;  // of the positions this expansion meets first
    const int lanes = size >= kParallelLayer ? pool_.lanes() : 1;
    if (static_cast<double>(node_slot_.size()) > kGrowLoad * static_cast<double>(seen_.capacity()))
      grow();
    if (lanes == 1) {
      for (Lane& l : lanes_) l.found.clear();
      bool fits = false;
      std::uint32_t solve = expand_alone(s, fits);
      while (!fits) {
        grow();
        solve = expand_alone(s, fits);
      }
      if (solve != SeenSet::kNone) {
        out.solved = true;
        out.fewest = depth + 1;
        out.states = node_slot_.size() + 1;  // the solved position counts too
        trace_back(solve, start_flipped, out);
        return;
      }
      begin_ += static_cast<std::uint32_t>(size);
      layer_.swap(next_);
      continue;
    }
    order_.resize(4 * size);
    cutoff_ = order_.size();
    shared_layers_ = true;
    for (;;) {
      for (Lane& l : lanes_) l.found.clear();
      const auto full_at =
          static_cast<std::size_t>(kFullLoad * static_cast<double>(seen_.capacity()));
      room_ = full_at - std::min(full_at, node_slot_.size() + kClaimBatch * lanes_.size());
      claims_.store(0);
      full_.store(false);
      auto job = [&](int lane) { expand(s, lane, lanes); };
      pool_.run(job);
      if (!full_.load()) break;
      grow();
    }
    std::uint32_t solve = SeenSet::kNone;
    for (int l = 0; l < lanes; ++l)
      solve = std::min(solve, lanes_[static_cast<std::size_t>(l)].solve);
    auto placing = [&](int lane) { place(lane, lanes); };
    pool_.run(placing);
    if (solve != SeenSet::kNone)
      cutoff_ = rank_of(solve) - 4 * static_cast<std::size_t>(begin_ + 1);
    auto counting = [&](int lane) { count(lane, lanes); };
    pool_.run(counting);
    std::size_t total = 0;
    for (int l = 0; l < lanes; ++l) {
      lanes_[static_cast<std::size_t>(l)].offset = total;
      total += lanes_[static_cast<std::size_t>(l)].placed;
    }
    if (solve != SeenSet::kNone) {
      out.solved = true;
      out.fewest = depth + 1;
      out.states = node_slot_.size() + total + 1;  // the solved position counts too
      trace_back(solve, start_flipped, out);
      return;
    }
    next_.resize(total);
    node_slot_.resize(node_slot_.size() + total);
    node_origin_.resize(node_slot_.size());
    auto gathering = [&](int lane) { gather(lane, lanes); };
    pool_.run(gathering);
    begin_ += static_cast<std::uint32_t>(size);
    layer_.swap(next_);
  }
  out.states = node_slot_.size();
}

}  // namespace torikago::solver
