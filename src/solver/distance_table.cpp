#include "solver/distance_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "board/board.h"
#include "solver/canonical.h"
#include "solver/numbered_keys.h"
#include "solver/page_array.h"
#include "solver/state_code.h"
#include "solver/tilt_targets.h"

namespace torikago::solver {
namespace {

constexpr std::uint32_t kNone = TiltTargets::kNone;
constexpr std::uint32_t kSolves = TiltTargets::kSolves;
constexpr std::size_t kFirstSlots = std::size_t{1} << 16;

// Mirror images share one key.
std::uint64_t stored_key(const CompactStage& s, Position p) {
  canonical(s, p);
  return key_of(pack(p, 0, false));
}

std::size_t home(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 20) & mask;
}

// While the table is built, a probing table of position numbers finds a key's number, and
// the keys lie apart in the order of their numbers: four bytes a slot where a key beside
// its number took twelve, and a grown table is filled again from the keys alone, without
// the old one beside it. A slot holds its number plus one in its low 24 bits (0: empty,
// so fresh pages are all empty), and above them 8 more bits of its key's hash: a probe
// reads a key, a cache miss of its own, only where those match.
struct Seen {
  PageArray<std::uint32_t> index{false};
  NumberedKeys keys;  // keys[n]: the key of position n
};

constexpr int kNumberBits = 24;

std::uint32_t tag(std::uint64_t key) {
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15u) >> 56);
}

std::uint32_t slot_of(std::size_t number, std::uint64_t key) {
  return static_cast<std::uint32_t>(number + 1) | tag(key) << kNumberBits;
}

std::uint32_t number_in(std::uint32_t slot) {
  return (slot & ((1u << kNumberBits) - 1)) - 1;
}

std::size_t find(const Seen& seen, std::uint64_t key) {
  const std::size_t mask = seen.index.size() - 1;
  const std::uint32_t t = tag(key);
  std::size_t i = home(key, mask);
  for (std::uint32_t at; (at = seen.index[i]) != 0; i = (i + 1) & mask)
    if (at >> kNumberBits == t && seen.keys[number_in(at)] == key) break;
  return i;
}

void make_index(Seen& seen, std::size_t slots) {
  seen.index = PageArray<std::uint32_t>(false);  // the old one let go first
  seen.index.resize(slots);
  // Written before it is read: a fresh page first read is the shared zero page, and its
  // first write then clears that mapping on every processor running one of our threads.
  std::memset(seen.index.data(), 0, slots * sizeof(std::uint32_t));
  for (std::size_t n = 0; n < seen.keys.size(); ++n)
    seen.index[find(seen, seen.keys[n])] = slot_of(n, seen.keys[n]);
}

// Kept in the order of their keys as the table's question needs them.
struct __attribute__((packed)) Slot {
  std::uint64_t key = 0;
  std::uint32_t number = 0;
};
static_assert(sizeof(Slot) == 12);

// Successors wait in a batch between the prefetch of their slot and their look-up, so
// that the table's cache misses overlap instead of coming one after another.
constexpr std::size_t kBatch = 256;

}  // namespace

std::size_t DistanceTable::index_of(std::uint64_t key) const {
  return keys_.find(key);
}

namespace {

// What the walk forward leaves: every stored position's slot (key and number), the
// position each of its four tilts reaches (kNone, kSolves or a number), and where each
// layer ends.
struct Reached {
  Seen seen;
  // Room for the most positions is reserved up front and taken only as written, so that
  // growing it never holds an old copy beside the new one.
  TiltTargets next;
  std::vector<std::uint32_t> layer_end;  // layer_end[k]: positions first reached in <= k moves
  std::size_t count = 0;                 // positions stored
};

// A position reached, waiting in a batch for its look-up.
struct Pending {
  std::uint64_t key;
  Node node;
  std::size_t tilt;  // its place in `next`
};

// Looks the batch's positions up: each new one is stored, numbered and, unless the next
// layer is the last (never expanded: no moves left there), put in it with the position it
// came from; every tilt is given its position's number. False when a new one would be
// more than `most`.
bool store_batch(const std::vector<Pending>& batch, std::size_t most, Reached& r,
                 PageArray<Node>& found, PageArray<std::uint32_t>& found_from, bool last) {
  const std::size_t mask = r.seen.index.size() - 1;
  // The key a slot's number names is a second miss: prefetched for the whole batch too.
  for (const Pending& p : batch)
    if (const std::uint32_t at = r.seen.index[home(p.key, mask)];
        at != 0 && at >> kNumberBits == tag(p.key))
      __builtin_prefetch(r.seen.keys.at(number_in(at)));
  std::size_t& count = r.count;
  for (const Pending& p : batch) {
    std::size_t i = find(r.seen, p.key);
    if (r.seen.index[i] == 0) {
      if (count == most) return false;  // too large to keep
      const std::size_t slots = r.seen.index.size();
      if (10 * (count + 1) > 7 * slots) {  // probes stay short under 70 %
        make_index(r.seen, 2 * slots);
        i = find(r.seen, p.key);
      }
      r.seen.keys.push_back(p.key);
      r.seen.index[i] = slot_of(count++, p.key);
      if (!last) {
        found.push_back(p.node);
        found_from.push_back(static_cast<std::uint32_t>(p.tilt / 4));
      }
    }
    r.next.set(p.tilt / 4, static_cast<int>(p.tilt % 4), number_in(r.seen.index[i]));
  }
  return true;
}

// Forward: every position within the move limit, a layer per move, numbered in the order
// first reached. A position with no free bird is never stored: it ends the play. False
// when stopped, or when the stage has more than `most` positions.
template <typename Stopped>
bool walk_forward(const CompactStage& s, std::size_t most, const Stopped& stopped, Reached& r) {
  // Only the layer being expanded and the next are kept as positions, each with the number
  // of the position it was first reached from.
  PageArray<Node> layer(false), found(false);
  PageArray<std::uint32_t> layer_from(false), found_from(false);
  std::size_t& count = r.count;
  if (s.start.birds != 0) {
    Position start = s.start;
    canonical(s, start);
    layer.push_back(pack(start, 0, false));
    layer_from.push_back(0);
    r.seen.keys.push_back(key_of(layer[0]));
    count = 1;
  }
  r.layer_end.push_back(static_cast<std::uint32_t>(count));
  std::vector<Pending> batch;
  batch.reserve(4 * kBatch);
  most = std::min(most, TiltTargets::kMostPositions);
  if (most != TiltTargets::kMostPositions) {
    r.next.reserve(most);
    r.seen.keys.reserve(most);
  }
  make_index(r.seen, kFirstSlots);
  for (int depth = 0; depth < board::kMoveLimit; ++depth) {
    const std::size_t begin = depth == 0 ? 0 : r.layer_end[static_cast<std::size_t>(depth - 1)];
    const std::size_t end = count;
    found.clear();
    found_from.clear();
    for (std::size_t chunk = begin; chunk < end; chunk += kBatch) {
      if (stopped()) return false;
      r.next.open_until(std::min(end, chunk + kBatch));
      batch.clear();
      const std::size_t mask = r.seen.index.size() - 1;
      for (std::size_t n = chunk; n < std::min(end, chunk + kBatch); ++n) {
        const Node& from = layer[n - begin];
        const Position here = unpack(from);
        // Tilting again the way the position came changes nothing (its tilt stays kNone),
        // and tilting back, after a tilt that caught nothing, reaches what the same tilt
        // from the position before reached (that position itself where it changed nothing).
        const int came = arrival(from);
        const int back = came != 0 && !caught_by_arrival(from) ? opposite_direction(came) : 0;
        for (int d = 1; d <= 4; ++d) {
          const std::size_t t = 4 * n + static_cast<std::size_t>(d - 1);
          if (d == came) continue;
          if (d == back) {
            const std::uint32_t parent = layer_from[n - begin];
            const int tilted = flipped(from) ? mirror_direction(came) : came;  // parent's frame
            const std::uint32_t there = r.next.at(parent, opposite_direction(tilted) - 1);
            r.next.set(n, d - 1, there == kNone ? parent : there);
            continue;
          }
          Position there = tilt(s, here, d);
          if (there == here) continue;
          if (there.birds == 0) {
            r.next.set(n, d - 1, kSolves);
            continue;
          }
          const bool caught = there.caught != here.caught;
          const bool flip = canonical(s, there);
          const Node node = pack(there, flip ? mirror_direction(d) : d, flip, caught);
          const std::uint64_t key = key_of(node);
          __builtin_prefetch(&r.seen.index[home(key, mask)]);
          batch.push_back(Pending{key, node, t});
        }
      }
      if (!store_batch(batch, most, r, found, found_from, depth + 1 == board::kMoveLimit))
        return false;
    }
    r.layer_end.push_back(static_cast<std::uint32_t>(count));
    if (count == end) break;  // nothing new: every reachable position is in
    layer.swap(found);
    layer_from.swap(found_from);
  }
  r.next.keep_still_until(count);  // the last layer is not expanded: no moves left there
  return true;
}

// Backward, on a large table: each position's fewest moves is one more than the least of
// what its tilts reach (none for a solving tilt), kNever past the move limit. Sweeps over
// the positions lower each distance to that until a sweep changes none: every distance is
// the length of a real play, so they only fall, and once nothing changes they are the
// fewest. The tilts of a position mostly reach positions numbered after it, so a sweep
// from the last number to the first carries a distance along many moves at once; the
// tilts turned round (an array of predecessors as large as the tilts' table) are never
// needed. Gives each position's fewest moves, or nothing when stopped.
template <typename Stopped>
PageArray<std::uint8_t> sweep_backward(const TiltTargets& next, std::size_t stored,
                                       const Stopped& stopped) {
  PageArray<std::uint8_t> ring(false);
  ring.resize(stored);
  std::fill(ring.begin(), ring.end(), DistanceTable::kNever);
  for (bool changed = true; changed;) {
    changed = false;
    const bool whole = next.each_backward([&](std::size_t n, const TiltTargets::Of& tilts) {
      if (n % 65536 == 0 && stopped()) return false;
      int least = DistanceTable::kNever;
      if (tilts.solves()) {
        least = 0;
      } else {
        for (int i = 0; i < tilts.count(); ++i) least = std::min<int>(least, ring[tilts.number(i)]);
      }
      if (least >= board::kMoveLimit) return true;  // kNever, or beyond the limit
      if (least + 1 < ring[n]) {
        ring[n] = static_cast<std::uint8_t>(least + 1);
        changed = true;
      }
      return true;
    });
    if (!whole) return PageArray<std::uint8_t>(false);
  }
  return ring;
}

// Backward, on a small table: breadth-first from the positions one tilt from a solve,
// along the tilts turned round (each position's predecessors, gathered into one array):
// one pass, where the sweeps take several, for an array that costs little at this size.
template <typename Stopped>
PageArray<std::uint8_t> search_backward(const TiltTargets& next, std::size_t stored,
                                        const Stopped& stopped) {
  // first[n]: where n's predecessors begin, once they are in (each count is summed up to
  // the end of its run, then counted down as the run is filled).
  std::vector<std::uint32_t> first(stored + 1, 0);
  next.each_forward([&](std::size_t, const TiltTargets::Of& tilts) {
    for (int i = 0; i < tilts.count(); ++i) ++first[tilts.number(i)];
    return true;
  });
  for (std::size_t n = 1; n <= stored; ++n) first[n] += first[n - 1];
  std::vector<std::uint32_t> from(first[stored]);
  PageArray<std::uint8_t> ring(false);
  ring.resize(stored);
  std::fill(ring.begin(), ring.end(), DistanceTable::kNever);
  std::vector<std::uint32_t> frontier;
  next.each_forward([&](std::size_t n, const TiltTargets::Of& tilts) {
    for (int i = 0; i < tilts.count(); ++i)
      from[--first[tilts.number(i)]] = static_cast<std::uint32_t>(n);
    if (tilts.solves()) {
      ring[n] = 1;
      frontier.push_back(static_cast<std::uint32_t>(n));
    }
    return true;
  });
  std::vector<std::uint32_t> further;
  for (int k = 2; k <= board::kMoveLimit && !frontier.empty(); ++k) {
    if (stopped()) return PageArray<std::uint8_t>(false);
    further.clear();
    for (const std::uint32_t n : frontier)
      for (std::uint32_t e = first[n]; e < first[n + 1]; ++e)
        if (ring[from[e]] == DistanceTable::kNever) {
          ring[from[e]] = static_cast<std::uint8_t>(k);
          further.push_back(from[e]);
        }
    frontier.swap(further);
  }
  return ring;
}

// Up to this many positions the predecessors cost at most a few tens of megabytes, below
// what the forward walk held: the faster way is taken there (every generated stage's
// rating, and every built-in stage but the slowest).
constexpr std::size_t kMostSearchedBackward = std::size_t{1} << 20;

template <typename Stopped>
PageArray<std::uint8_t> walk_backward(const TiltTargets& next, std::size_t stored,
                                      const Stopped& stopped) {
  return stored <= kMostSearchedBackward ? search_backward(next, stored, stopped)
                                         : sweep_backward(next, stored, stopped);
}

// What a question needs: the keys in order, each with its distance and depth. Takes the
// keys in the order of their numbers and lets them go.
void keep_sorted(NumberedKeys&& by_number, const PageArray<std::uint8_t>& ring,
                 const std::vector<std::uint32_t>& layer_end, SortedKeys& keys,
                 PageArray<std::uint8_t>& fewest, PageArray<std::uint8_t>& depth) {
  const std::size_t stored = ring.size();
  PageArray<Slot> slots(false);
  slots.resize(stored);
  for (std::size_t n = 0; n < stored; ++n)
    slots[n] = Slot{by_number[n], static_cast<std::uint32_t>(n)};
  NumberedKeys().swap(by_number);
  std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.key < b.key; });
  fewest.resize(stored);
  depth.resize(stored);
  for (std::size_t i = 0; i < stored; ++i) {
    const std::uint32_t n = slots[i].number;
    keys.push_back(slots[i].key);
    fewest[i] = ring[n];
    depth[i] = static_cast<std::uint8_t>(std::upper_bound(layer_end.begin(), layer_end.end(), n) -
                                         layer_end.begin());
  }
}

}  // namespace

DistanceTable::DistanceTable(const CompactStage& s, std::size_t most, const std::atomic<bool>* stop,
                             std::atomic<bool>* walked)
    : s_(s) {
  const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
  Reached reached;
  if (!walk_forward(s, most, stopped, reached)) return;      // nothing stored
  PageArray<std::uint32_t>(false).swap(reached.seen.index);  // no more look-ups
  if (walked != nullptr) walked->store(true, std::memory_order_release);
  const PageArray<std::uint8_t> ring = walk_backward(reached.next, reached.count, stopped);
  reached.next = TiltTargets();  // let go before the keys are sorted
  if (ring.size() != reached.count || stopped()) return;
  stored_ = reached.count;
  keep_sorted(std::move(reached.seen.keys), ring, reached.layer_end, keys_, fewest_, depth_);
}

// The bytes: the count of positions (8 bytes, this machine's order), then the keys, the
// fewest moves and the depths, each in the table's order.
std::vector<std::uint8_t> DistanceTable::to_bytes() const {
  std::vector<std::uint8_t> out(sizeof(std::uint64_t) + stored_ * (sizeof(std::uint64_t) + 2));
  const std::uint64_t count = stored_;
  std::uint8_t* at = out.data();
  std::memcpy(at, &count, sizeof count);
  at += sizeof count;
  keys_.for_each([&at](std::uint64_t key) {
    std::memcpy(at, &key, sizeof key);
    at += sizeof key;
  });
  std::memcpy(at, fewest_.data(), stored_);
  std::memcpy(at + stored_, depth_.data(), stored_);
  return out;
}

DistanceTable::DistanceTable(const CompactStage& s, std::span<const std::uint8_t> bytes) : s_(s) {
  std::uint64_t count = 0;
  if (bytes.size() < sizeof count) return;
  std::memcpy(&count, bytes.data(), sizeof count);
  const std::size_t per = sizeof(std::uint64_t) + 2;
  if (count == 0 || count > (bytes.size() - sizeof count) / per ||
      bytes.size() != sizeof count + count * per) {
    return;
  }
  const auto n = static_cast<std::size_t>(count);  // below the bytes' size, which fits
  const std::uint8_t* at = bytes.data() + sizeof count;
  for (std::size_t i = 0; i < n; ++i, at += sizeof(std::uint64_t)) {
    std::uint64_t key = 0;
    std::memcpy(&key, at, sizeof key);
    keys_.push_back(key);
  }
  fewest_.resize(n);
  std::memcpy(fewest_.data(), at, n);
  depth_.resize(n);
  std::memcpy(depth_.data(), at + n, n);
  stored_ = n;
}

std::size_t DistanceTable::dead_ends() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < stored_; ++i) {
    if (fewest_[i] > board::kMoveLimit - depth_[i]) ++n;
  }
  return n;
}

std::size_t DistanceTable::bytes() const {
  return keys_.bytes() + fewest_.size() + depth_.size();
}

int DistanceTable::fewest(const Position& p) const {
  if (p.birds == 0) return 0;
  const std::size_t i = index_of(stored_key(s_, p));
  return i == stored_ ? kUnknown : fewest_[i];
}

bool DistanceTable::next_move(const Position& p, int moves_left, NextMove& out) const {
  out = NextMove{};
  if (p.birds == 0) {
    out.solvable = true;  // nothing left to catch: solved in no moves
    return true;
  }
  const std::size_t i = index_of(stored_key(s_, p));
  if (i == stored_) return false;
  moves_left = std::clamp(moves_left, 0, board::kMoveLimit);
  // Beyond the moves a play can have left here, a solve may lead outside the table.
  if (moves_left > board::kMoveLimit - depth_[i]) return false;
  const int fewest = fewest_[i];
  if (fewest > moves_left) return true;
  // The search's first move: the least tilt that keeps to a fewest-move solve, counted in
  // the frame it keeps the position in (mirrored when that is the lesser image).
  Position stored = p;
  const bool flipped = canonical(s_, stored);
  for (int d = 1; d <= 4; ++d) {
    const int real = flipped ? mirror_direction(d) : d;
    const Position there = tilt(s_, p, real);
    if (there == p) continue;
    if (this->fewest(there) == fewest - 1) {
      out = NextMove{true, real, fewest};
      return true;
    }
  }
  return false;  // unreachable for a sound table; a search answers instead
}

}  // namespace torikago::solver
