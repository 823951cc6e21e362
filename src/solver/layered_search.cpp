#include "solver/layered_search.h"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/canonical.h"
#include "solver/tilt_inline.h"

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
static_assert(1 << kLaneBits <= SeenSet::kParts, "every lane owns a part of the set");

constexpr double kGrowLoad = 0.85;  // between layers: probes stay short

// Positions wait in a short queue between the prefetch of their slot and their insert, so
// that the set's cache misses overlap instead of coming one after another.
constexpr std::size_t kDepth = 16;
// Inserts alone take less time than a memory access: what a lane was sent is fetched from
// further ahead.
constexpr std::size_t kClaimDepth = 64;

// The nodes of a layer its lanes expand at a time (at most, and at most this many times the
// nodes a lane): a bound on the positions they send each other, whatever the layer's size.
constexpr std::size_t kRoundNodes = std::size_t{1} << 15;
constexpr std::size_t kRoundsOfLaneNodes = 4;

// How much the set grows at a time: each growth rehashes every stored position and takes
// fresh pages that the kernel clears, so a search that starts small grows in few steps.
constexpr std::size_t kGrowth = 4;

}  // namespace

LayeredSearch::LayeredSearch(int lanes, std::size_t capacity, std::size_t nodes_per_lane)
    : pool_(std::min(lanes, 1 << kLaneBits)),
      first_capacity_(capacity),
      nodes_per_lane_(std::max<std::size_t>(nodes_per_lane, 1)),
      lanes_(static_cast<std::size_t>(pool_.lanes())) {
  for (Lane& l : lanes_)
    for (std::size_t k = 0; k < lanes_.size(); ++k) l.sent.emplace_back(false);
}

void LayeredSearch::forget_previous(const CompactStage& s) {
  // A set too small for this stage's start (left by a smaller stage) is made afresh.
  const std::size_t first = first_capacity_ != 0 ? first_capacity_ : first_capacity(s);
  if (seen_.capacity() < first) {
    seen_.allocate(first);
    node_origin_.reserve(first);  // no copying as it fills; untouched pages cost nothing
  } else {
    seen_.clear();
  }
  node_origin_.clear();
  layer_slots_.clear();
  for (Lane& l : lanes_) l.found.clear();
}

// Takes back what a layer that found the set full had claimed, last first.
void LayeredSearch::take_back_layer() {
  for (std::size_t n = layer_slots_.size(); n-- > 0;) seen_.erase(layer_slots_[n]);
  layer_slots_.clear();
  for (Lane& l : lanes_) {
    for (std::size_t n = l.found.size(); n-- > 0;) seen_.erase(l.found[n].slot);
    l.found.clear();
  }
}

// Grows the set fourfold (more in the unlikely case that a part of it fills up on the way):
// a layer that found the set too full is then expanded again from scratch. No built-in
// stage gets here from its start.
void LayeredSearch::grow() {
  for (std::size_t factor = kGrowth;; factor *= kGrowth) {
    SeenSet bigger;
    bigger.allocate(seen_.capacity() * factor);
    bool fits = true;
    seen_.for_each_key([&](std::uint64_t key) {
      SeenSet::Found found = SeenSet::Found::kAlready;
      if (fits) bigger.insert(key, found);
      fits = fits && found != SeenSet::Found::kFull;
    });
    if (!fits) continue;
    seen_.swap(bigger);
    return;
  }
}

int LayeredSearch::lanes_for(std::size_t layer) const {
  std::size_t wanted = layer / nodes_per_lane_;
  // Lanes beyond the idle processors wait for a processor at every step, and a layer
  // waits for its slowest lane.
  if (wanted > 1 && idle_processors_)
    wanted = std::min(wanted, static_cast<std::size_t>(std::max(1, idle_processors_())));
  return static_cast<int>(
      std::clamp<std::size_t>(wanted, 1, static_cast<std::size_t>(pool_.lanes())));
}

// The first step of a shared layer: the lane tilts its slice of the layer and sends each
// position to the lane that owns its part of the set, in the order it met them.
TORIKAGO_WITH_POPCNT [[gnu::flatten]] void LayeredSearch::reach(const CompactStage& s, int lane,
                                                                int lanes) {
  Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t size = round_end_ - round_begin_;
  const std::size_t lo =
      round_begin_ + size * static_cast<std::size_t>(lane) / static_cast<std::size_t>(lanes);
  const std::size_t hi =
      round_begin_ + size * static_cast<std::size_t>(lane + 1) / static_cast<std::size_t>(lanes);
  for (PageArray<Sent>& box : me.sent) {
    box.clear();
    box.make_room(4 * (hi - lo));  // four tilts a node at most
  }
  std::fill(order_.begin() + static_cast<std::ptrdiff_t>(4 * lo),
            order_.begin() + static_cast<std::ptrdiff_t>(4 * hi), kEmpty);
  const auto take = [&](const Reached& r) {
    me.sent[owner_[static_cast<std::size_t>(seen_.part(r.key))]].push_back(
        Sent{r.key, r.node.birds, r.node.meta, r.origin});
  };
  // A lane that finds a solve stops there: nothing after that tilt counts.
  me.solve = tilt_layer<false>(
      s, lo, hi, [] { return false; }, take);
}

// The second step: the lane inserts what every lane sent it, the slices in order, so that
// the first origin to reach a position is its least; and marks where in the next layer's
// order each position it met first goes.
TORIKAGO_WITH_POPCNT [[gnu::flatten]] void LayeredSearch::claim(int lane, int lanes) {
  Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t first = me.found.size();  // what earlier rounds of the layer found
  std::size_t sent = 0;
  for (int from = 0; from < lanes; ++from)
    sent += lanes_[static_cast<std::size_t>(from)].sent[static_cast<std::size_t>(lane)].size();
  // Each position is written at the end whether it is new or not, and counts only when
  // new: no branch for the predictor to miss.
  me.found.make_room(first + sent + 1);
  Candidate* const out = me.found.data();
  std::size_t count = first;
  for (int from = 0; from < lanes && !me.full; ++from) {
    const PageArray<Sent>& box =
        lanes_[static_cast<std::size_t>(from)].sent[static_cast<std::size_t>(lane)];
    const std::size_t n = box.size();
    for (std::size_t i = 0; i < n && !me.full; ++i) {
      if (i + kClaimDepth < n) seen_.prefetch(box[i + kClaimDepth].key);
      SeenSet::Found found = SeenSet::Found::kAlready;
      const std::uint32_t slot = seen_.insert(box[i].key, found);
      me.full = found == SeenSet::Found::kFull;  // expanded again in a larger set
      out[count] = Candidate{slot, box[i].origin, Node{box[i].birds, box[i].meta}};
      count += found == SeenSet::Found::kClaimed ? 1 : 0;
    }
  }
  me.found.resize(count);
  place(lane, first);
}

// Expands a layer on `lanes` lanes, in rounds of at most kRoundNodes nodes, so that what
// the lanes send each other stays small. Returns false when a part of the set filled up (what
// the layer claimed is then taken back); else the least origin of a solving tilt in `solve`,
// or kNoSolve.
bool LayeredSearch::expand_shared(const CompactStage& s, int lanes, std::uint32_t& solve) {
  auto reaching = [&](int lane) { reach(s, lane, lanes); };
  auto claiming = [&](int lane) { claim(lane, lanes); };
  solve = kNoSolve;
  for (Lane& l : lanes_) l.full = false;
  for (std::size_t p = 0; p < owner_.size(); ++p)
    owner_[p] = static_cast<std::uint8_t>(p % static_cast<std::size_t>(lanes));
  const std::size_t size = layer_.size();
  for (round_begin_ = 0; round_begin_ < size && solve == kNoSolve; round_begin_ = round_end_) {
    round_end_ =
        std::min(size, round_begin_ + std::min(kRoundNodes, kRoundsOfLaneNodes * nodes_per_lane_));
    pool_.run(reaching, lanes);
    pool_.run(claiming, lanes);
    for (int l = 0; l < lanes; ++l) {
      const Lane& lane = lanes_[static_cast<std::size_t>(l)];
      if (lane.full) {
        take_back_layer();
        return false;
      }
      solve = std::min(solve, lane.solve);
    }
  }
  // Nodes past a solve were never expanded: their places in the order stay empty.
  std::fill(order_.begin() + static_cast<std::ptrdiff_t>(4 * std::min(round_begin_, size)),
            order_.end(), kEmpty);
  return true;
}

// One lane alone meets the origins in increasing order, so the first to reach a position in
// this layer is its least: it is stored at once, in its final place. Returns the solving
// tilt's origin or kNoSolve; false in `fits` when a part of the set filled up (the layer's
// nodes are then taken back).
TORIKAGO_WITH_POPCNT [[gnu::flatten]] std::uint32_t LayeredSearch::expand_alone(
    const CompactStage& s, bool& fits) {
  const std::size_t stored = node_origin_.size();
  // A position reached is written at the end of each list whether it is new or not, and
  // counts only when new, without a branch that the predictor would miss about as often as
  // not. The lists grow as they fill, as they would one position at a time.
  std::size_t room = 0;
  std::uint32_t* origins = nullptr;
  Node* nodes = nullptr;
  std::uint32_t* slots = nullptr;
  std::size_t count = 0;
  const auto make_room = [&] {
    room = std::max<std::size_t>(2 * room, 1024);
    // What is written so far counts as held, and so is kept if the room moves.
    node_origin_.resize(stored + count);
    next_.resize(count);
    layer_slots_.resize(count);
    node_origin_.make_room(stored + room);
    next_.make_room(room);
    layer_slots_.make_room(room);
    origins = node_origin_.data() + stored;
    nodes = next_.data();
    slots = layer_slots_.data();
  };
  make_room();
  bool full = false;
  const auto take = [&](const Reached& r) {
    if (full) return;
    if (count == room) make_room();
    SeenSet::Found found = SeenSet::Found::kAlready;
    slots[count] = seen_.insert(r.key, found);
    origins[count] = r.origin;
    nodes[count] = r.node;
    full = found == SeenSet::Found::kFull;
    count += found == SeenSet::Found::kClaimed ? 1 : 0;
  };
  const std::uint32_t solve = tilt_layer<true>(
      s, 0, layer_.size(), [&] { return full; }, take);
  fits = !full;
  layer_slots_.resize(count);
  next_.resize(count);
  node_origin_.resize(stored + (full ? 0 : count));
  if (full) take_back_layer();
  return full ? kNoSolve : solve;
}

// Tilts the layer's nodes lo to hi each way they can go and hands every position they reach
// to `take`, in the order of their origins. With kPrefetch it goes through a short queue: a
// position's slot is fetched as it joins the queue and looked at as it leaves, so that the
// set's cache misses overlap instead of coming one after another. `full()` is asked before
// each node; true stops the walk. Returns the origin of the first tilt that leaves no free
// bird (what is queued before it is taken), or kNoSolve.
template <bool kPrefetch, typename Full, typename Take>
inline std::uint32_t LayeredSearch::tilt_layer(const CompactStage& s, std::size_t lo,
                                               std::size_t hi, Full full, Take take) {
  std::array<Reached, kDepth> pending;
  std::size_t first = 0;  // the queue's head; kDepth is a power of two
  std::size_t waiting = 0;
  const auto take_first = [&] {
    take(pending[first]);
    first = (first + 1) % kDepth;
    --waiting;
  };
  std::uint32_t solve = kNoSolve;
  const bool wide = wide_bits_;
  for (std::size_t k = lo; k < hi && solve == kNoSolve && !full(); ++k) {
    const std::uint32_t i = begin_ + static_cast<std::uint32_t>(k);
    const Node node = layer_[k];
    const Position here = unpack(node, wide);
    // Tilting again the way the node came changes nothing; tilting back the other way ends
    // where that tilt from the node's parent ended (pieces that slid one way and then the
    // other lie as if they had slid the other way at once), a position met already, unless
    // the tilt here caught birds, which are in the way from then on.
    const int came = arrival(node);
    const int back = came != 0 && !caught_by_arrival(node) ? opposite_direction(came) : 0;
    // The directions left, as bits 0-3 for 1-4 (code 0 takes none away): nearly every node
    // has two, so the walk over them is foreseen, and the direction is data to the tilt.
    const unsigned todo = 0xFu & ~((1u << came) >> 1) & ~((1u << back) >> 1);
    for (unsigned left = todo; left != 0; left &= left - 1) {
      const int d = std::countr_zero(left) + 1;
      Position next = tilt_inline(s, here, d);
      if (next == here) continue;
      if (next.birds == 0) {
        solve = origin_of(i, d, false);
        break;
      }
      const bool caught = next.caught != here.caught;
      const bool flip = canonical(s, next);
      const Node found = pack(next, flip ? mirror_direction(d) : d, flip, caught, wide);
      const Reached reached{key_of(found), origin_of(i, d, flip), found};
      if (!kPrefetch) {
        take(reached);
        continue;
      }
      seen_.prefetch(reached.key);
      if (waiting == kDepth) take_first();
      pending[(first + waiting) % kDepth] = reached;
      ++waiting;
    }
  }
  while (waiting != 0) take_first();
  return solve;
}

// Each position goes to the place of its origin in the next layer's order; the lane that
// met it first puts it there.
// Each position goes to the place of its origin in the next layer's order; the lane that
// met it first puts it there.
void LayeredSearch::place(int lane, std::size_t first) {
  const Lane& me = lanes_[static_cast<std::size_t>(lane)];
  const std::size_t base = 4 * static_cast<std::size_t>(begin_ + 1);
  for (std::size_t n = first; n < me.found.size(); ++n) {
    const Candidate& c = me.found[n];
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
  const std::size_t stored = node_origin_.size() - next_.size();
  for (std::size_t x = lo; x < hi; ++x) {
    const std::uint32_t e = order_[x];
    if (e == kEmpty) continue;
    const Candidate& c = lanes_[e >> (32 - kLaneBits)].found[e & kIndexMask];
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
  SeenSet::Found found = SeenSet::Found::kAlready;
  seen_.insert(key_of(start), found);
  node_origin_.push_back(0);  // below every real origin
  layer_.clear();
  layer_.push_back(start);
  begin_ = 0;
  for (int depth = 0; depth < limit && !layer_.empty(); ++depth) {
    if (depth > 0 && between_layers) between_layers();
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return;
    const std::size_t size = layer_.size();
    const int lanes = lanes_for(size);
    if (static_cast<double>(node_origin_.size()) >
        kGrowLoad * static_cast<double>(seen_.capacity()))
      grow();
    // What the last layer claimed is stored: a layer that fills the set takes back its own.
    layer_slots_.clear();
    for (Lane& l : lanes_) l.found.clear();
    if (lanes == 1) {
      bool fits = false;
      std::uint32_t solve = expand_alone(s, fits);
      while (!fits) {
        grow();
        solve = expand_alone(s, fits);
      }
      if (solve != kNoSolve) {
        out.solved = true;
        out.fewest = depth + 1;
        out.states = node_origin_.size() + 1;  // the solved position counts too
        trace_back(solve, start_flipped, out);
        return;
      }
      begin_ += static_cast<std::uint32_t>(size);
      layer_.swap(next_);
      continue;
    }
    order_.resize(4 * size);
    cutoff_ = order_.size();
    std::uint32_t solve = kNoSolve;
    while (!expand_shared(s, lanes, solve)) grow();
    if (solve != kNoSolve) cutoff_ = rank_of(solve) - 4 * static_cast<std::size_t>(begin_ + 1);
    auto counting = [&](int lane) { count(lane, lanes); };
    pool_.run(counting, lanes);
    std::size_t total = 0;
    for (int l = 0; l < lanes; ++l) {
      lanes_[static_cast<std::size_t>(l)].offset = total;
      total += lanes_[static_cast<std::size_t>(l)].placed;
    }
    if (solve != kNoSolve) {
      out.solved = true;
      out.fewest = depth + 1;
      out.states = node_origin_.size() + total + 1;  // the solved position counts too
      trace_back(solve, start_flipped, out);
      return;
    }
    next_.resize(total);
    node_origin_.resize(node_origin_.size() + total);
    auto gathering = [&](int lane) { gather(lane, lanes); };
    pool_.run(gathering, lanes);
    begin_ += static_cast<std::uint32_t>(size);
    layer_.swap(next_);
  }
  out.states = node_origin_.size();
}

}  // namespace torikago::solver
