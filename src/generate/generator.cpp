#include "generate/generator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "board/catalogue.h"
#include "generate/candidate.h"
#include "generate/fewest_moves.h"
#include "generate/layout.h"
#include "generate/mirrored_candidate.h"
#include "generate/player.h"
#include "generate/random_stream.h"
#include "generate/step_walks.h"
#include "generate/tidy.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"

namespace torikago::generate {
namespace {

// A candidate with more reachable positions than this is not rated: the bound keeps the
// work of one candidate small and the same on every machine.
constexpr std::size_t kMostPositions = 150000;
// The steps of one climb.
constexpr int kClimbSteps = 60;
// A climb's walk for the fewest moves gives up past this many positions: a stage that
// needs more before its first solve has far more within the move limit than its table
// may hold, and the climb is better spent on a stage that stays small (the bound that
// keeps most stages a second, by bench/generate_bench).
constexpr std::size_t kClimbWalk = 3000;
// Starts made for one candidate, the best layout of the solvable ones kept.
constexpr int kLayoutTries = 3;
// The share of candidates, in percent, made without a mirror; the rest read the same
// left-right or up-down, as most built-in stages do.
constexpr std::uint32_t kPlainShare = 30;

bool in_band(const Band& b, int fewest) {
  return fewest >= b.least_moves && fewest <= b.most_moves;
}

// The fewest moves of a climb's step. The first rules took them from the rating's table;
// the current ones walk only as far as the first solve.
int fewest_of(const Request& q, const stages::Stage& s) {
  if (q.rules == Rules::kCurrent) return fewest_moves(s, kClimbWalk);
  const std::optional<Rating> r = rate(s, kMostPositions);
  return r ? r->fewest : 0;
}

// The way of making candidates that keeps more stages a second in the band (measured by
// bench/generate_bench: random wins below 25 moves, the climb above).
Method method_for(const Request& q) {
  if (q.method != Method::kAuto) return q.method;
  return q.band.least_moves >= 25 ? Method::kClimb : Method::kRandom;
}

// Each band its own stream of candidates, so that one seed gives unlike boards in unlike
// bands; the first rules drew every band from the seed's one stream.
RandomStream stream_of(const Request& q, std::uint64_t i) {
  if (q.rules == Rules::kFirst) return RandomStream(q.seed, i);
  std::uint64_t band = 0xCBF29CE484222325u;  // FNV-1a of the band's name
  for (const char c : q.band.name) band = (band ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  return RandomStream(q.seed ^ mix64(band), i);
}

std::string key_for(const Request& q, const stages::Stage& s) {
  return q.rules == Rules::kFirst ? mirror_key(s) : canonical_key(s);
}

void played_by_the_player(Rating& r, const stages::Stage& s,
                          const std::atomic<bool>* stop = nullptr) {
  const PlayerRating p = simulate_player(s, stop);
  r.played = true;
  r.player_success_per_mille = p.success_per_mille;
  r.player_tilts = p.mean_tilts;
}

// Variety within a pack: no more than three stages of one size or four of one number of
// birds, and among its stages one that catches across a row, one down a column and one
// that catches several birds at once. A stage is passed over when it would take a place
// that a stage still missing one of those needs.
constexpr int kVariedPack = 4;
constexpr int kMostOfOneSize = 3;
constexpr int kMostOfOneFlock = 4;

class Variety {
 public:
  bool admits(const Kept& k, int places_left) const {
    if (count(sizes_, size_of(k)) >= kMostOfOneSize) return false;
    if (count(flocks_, birds_of(k)) >= kMostOfOneFlock) return false;
    return missing_after(k) < places_left;
  }
  void add(const Kept& k) {
    sizes_.push_back(size_of(k));
    flocks_.push_back(birds_of(k));
    row_ = row_ || k.rating.caught_in_a_row;
    column_ = column_ || k.rating.caught_in_a_column;
    several_ = several_ || k.rating.most_caught_at_once > 1;
  }

 private:
  static int size_of(const Kept& k) { return k.stage.width() * 100 + k.stage.height(); }
  static int birds_of(const Kept& k) {
    int n = 0;
    for (const std::string& row : k.stage.rows)
      n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
    return n;
  }
  static int count(const std::vector<int>& v, int x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
  }
  // What the pack would still miss with k in it.
  int missing_after(const Kept& k) const {
    return !(row_ || k.rating.caught_in_a_row) + !(column_ || k.rating.caught_in_a_column) +
           !(several_ || k.rating.most_caught_at_once > 1);
  }
  std::vector<int> sizes_, flocks_;
  bool row_ = false, column_ = false, several_ = false;
};

// Up to kClimbSteps single steps from stage s, each kept when it does not shorten the
// fewest moves, until the first on or past the aim.
void climb(const Request& q, int aim, Mirror mirror, RandomStream& r, const std::atomic<bool>& stop,
           stages::Stage& s, int& fewest) {
  StepWalks walks(kClimbWalk);
  for (int step = 0; step < kClimbSteps && fewest < aim && !stop; ++step) {
    stages::Stage next = mirror == Mirror::kNone ? mutated(s, r) : mutated_mirrored(s, r, mirror);
    const int f = q.rules == Rules::kFirst ? fewest_of(q, next) : walks.fewest(next, fewest);
    if (f == 0 || f > q.band.most_moves) continue;
    if (f >= fewest) {
      s = std::move(next);
      fewest = f;
    }
  }
}

// Candidate i of a request, rated; empty when it falls outside the band. Under the current
// rules each candidate aims at a fewest-moves count drawn evenly from its band and is kept
// only at or above it, so that a band's stages spread over it instead of bunching at its
// floor, where most candidates land.
std::optional<Kept> candidate(const Request& q, std::uint64_t i, const std::atomic<bool>& stop) {
  RandomStream r = stream_of(q, i);
  const bool first = q.rules == Rules::kFirst;
  stages::Stage s;
  int aim = q.band.least_moves, fewest = 0;
  Mirror mirror = Mirror::kNone;
  // The first rules rated every candidate and every step by the whole table; the current
  // ones find the fewest moves alone until a stage is on its aim, then tidy it and build
  // its table once.
  std::optional<Rating> rating;
  if (first) {
    s = random_stage(r);
    rating = rate(s, kMostPositions, &stop);
    fewest = rating ? rating->fewest : 0;
  } else {
    aim = r.between(q.band.least_moves, q.band.most_moves);
    const std::uint32_t kind = r.below(100);
    mirror = kind < kPlainShare               ? Mirror::kNone
             : kind < (100 + kPlainShare) / 2 ? Mirror::kLeftRight
                                              : Mirror::kUpDown;
    // The best-looking of a few solvable starts.
    int best = -1;
    for (int k = 0; k < kLayoutTries; ++k) {
      stages::Stage t =
          mirror == Mirror::kNone ? random_stage(r) : random_mirrored_stage(r, mirror);
      // A start that lays out no better than the best so far is passed over unsolvable or
      // not: its walk is not made.
      const int score = layout_score(t);
      if (score <= best) continue;
      const int f = fewest_of(q, t);
      if (f > 0) {
        best = score;
        s = std::move(t);
        fewest = f;
      }
    }
  }
  // A climb starts only from a solvable stage: from an unsolvable one every step would
  // cost a whole walk with nothing to compare.
  if (method_for(q) == Method::kClimb && fewest > 0 && fewest < aim) {
    climb(q, aim, mirror, r, stop, s, fewest);
    if (first) {
      rating =
          fewest >= aim && in_band(q.band, fewest) ? rate(s, kMostPositions, &stop) : std::nullopt;
    }
  }
  if (fewest == 0 || fewest < aim || !in_band(q.band, fewest)) return std::nullopt;
  if (!first) {
    rating = rate(s, kMostPositions, &stop);
    if (!rating || rating->dead_per_mille < q.band.least_dead) return std::nullopt;
    stages::Stage tidy = tidied(s, 2 * kMostPositions, &stop);
    if (tidy.rows != s.rows) {
      s = std::move(tidy);
      rating = rate(s, kMostPositions, &stop);
    }
  }
  if (!rating || !in_band(q.band, rating->fewest) || rating->dead_per_mille < q.band.least_dead) {
    return std::nullopt;
  }
  if (!first) played_by_the_player(*rating, s, &stop);
  return Kept{std::move(s), *rating, i};
}

// Runs job(i) for i in [0, n) on `threads` threads (none started for one).
template <typename Job>
void spread(std::size_t n, int threads, const Job& job) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k = next++; k < n; k = next++) job(k);
  };
  if (threads <= 1) {
    work();
    return;
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
}

// Kept candidates made ahead of the one the pack waits for, beyond those it still wants:
// past them a thread waits rather than make candidates the pack will most likely never
// take (on a busy machine they would only take processors from the one it waits for).
constexpr int kSpareAhead = 2;

// Candidates 0, 1, 2, ... handed out one at a time to whichever thread is free, and given
// to `take` in index order on the calling thread, until `take` says it wants no more (it
// says how many stages it still wants) or the bound is reached. Which thread made a
// candidate never shows: only the order does.
template <typename Make, typename Take>
std::uint64_t in_order(std::uint64_t bound, int threads, int wanted, const Make& make,
                       const Take& take) {
  std::atomic<bool> stop{false};
  if (threads <= 1) {
    std::uint64_t i = 0;
    while (i < bound) {
      if (take(make(i++, stop)) == 0) break;
    }
    return i;
  }
  std::mutex mutex;
  std::condition_variable ready, room;
  std::map<std::uint64_t, std::optional<Kept>> done;
  int kept_ahead = 0;  // kept candidates in `done`, not yet taken
  std::uint64_t next = 0;
  auto work = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      room.wait(lock, [&] { return stop || kept_ahead < wanted + kSpareAhead; });
      if (stop || next >= bound) return;
      const std::uint64_t i = next++;
      lock.unlock();
      std::optional<Kept> k = make(i, stop);
      lock.lock();
      kept_ahead += k.has_value();
      done.emplace(i, std::move(k));
      ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  std::uint64_t taken = 0;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (taken < bound) {
      ready.wait(lock, [&] { return done.contains(taken); });
      std::optional<Kept> k = std::move(done.at(taken));
      done.erase(taken++);
      kept_ahead -= k.has_value();
      lock.unlock();
      const int still = take(std::move(k));
      lock.lock();
      wanted = still;
      room.notify_all();
      if (still == 0) break;
    }
    stop = true;
    room.notify_all();
  }
  for (std::thread& t : pool) t.join();
  return taken;
}

// The keys of the built-in stages: a generated stage is never one of them. Each with the
// stage's number.
std::map<std::string, int> builtin_keys(bool first_rules) {
  std::map<std::string, int> seen;
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  for (std::size_t n = 0; n < builtin.stages.size(); ++n) {
    const stages::Stage& s = builtin.stages[n];
    seen.emplace(first_rules ? mirror_key(s) : canonical_key(s), static_cast<int>(n));
  }
  return seen;
}

}  // namespace

std::string figures(const Rating& r) {
  char text[160];
  std::snprintf(text, sizeof text,
                "fewest %d, positions %llu, first moves %d, dead ends %d.%d%%, captures %d",
                r.fewest, static_cast<unsigned long long>(r.positions), r.first_moves,
                r.dead_per_mille / 10, r.dead_per_mille % 10, r.captures);
  std::string out = text;
  if (r.played) {
    std::snprintf(text, sizeof text, ", player %d.%d%%", r.player_success_per_mille / 10,
                  r.player_success_per_mille % 10);
    out += text;
    if (r.player_tilts > 0) out += " in " + std::to_string(r.player_tilts) + " tilts";
  }
  return out;
}

Generated generate(const Request& q) {
  Generated out;
  std::map<std::string, int> seen = builtin_keys(q.rules == Rules::kFirst);
  const auto make = [&q](std::uint64_t i, const std::atomic<bool>& stop) {
    return candidate(q, i, stop);
  };
  // At least half of a pack reads the same in a mirror: a stage that does not is passed
  // over once half the pack is such. A pack of four or more is varied as well.
  int plain = 0;
  Variety variety;
  // Takes k or passes it over, and says how many stages the pack still wants.
  const auto take = [&](std::optional<Kept> k) {
    const int wanted = q.count - static_cast<int>(out.kept.size());
    if (!k) return wanted;
    const bool plain_layout = q.rules == Rules::kCurrent && !mirror_symmetric(k->stage);
    if (plain_layout && 2 * (plain + 1) > q.count) return wanted;
    const bool varied = q.rules == Rules::kCurrent && q.count >= kVariedPack;
    if (varied && !variety.admits(*k, wanted)) return wanted;
    if (!seen.emplace(key_for(q, k->stage), -1).second) return wanted;
    plain += plain_layout;
    if (varied) variety.add(*k);
    Kept kept = std::move(*k);
    kept.stage.target = std::min(kept.rating.fewest + q.slack, board::kMoveLimit);
    kept.stage.name =
        q.band.name + " " + std::to_string(q.seed) + "." + std::to_string(kept.candidate);
    out.kept.push_back(std::move(kept));
    return wanted - 1;
  };
  out.candidates =
      q.count > 0 ? in_order(q.most_candidates, std::max(1, q.threads), q.count, make, take) : 0;
  // A pack climbs: the stage the simulated player solves most often first, and of those
  // alike the shorter.
  if (q.rules == Rules::kCurrent) {
    std::stable_sort(out.kept.begin(), out.kept.end(), [](const Kept& a, const Kept& b) {
      if (a.rating.player_success_per_mille != b.rating.player_success_per_mille) {
        return a.rating.player_success_per_mille > b.rating.player_success_per_mille;
      }
      return a.rating.fewest < b.rating.fewest;
    });
  }
  return out;
}

std::vector<Kept> generate_seeds(const Request& each, std::uint64_t first, std::uint64_t last,
                                 int threads) {
  std::vector<std::optional<Kept>> found(static_cast<std::size_t>(last - first + 1));
  spread(found.size(), threads, [&](std::size_t k) {
    Request q = each;
    q.seed = first + k;
    q.count = 1;
    q.threads = 1;
    Generated g = generate(q);
    if (!g.kept.empty()) found[k] = std::move(g.kept.front());
  });
  std::map<std::string, int> seen = builtin_keys(each.rules == Rules::kFirst);
  std::vector<Kept> out;
  for (std::optional<Kept>& k : found) {
    if (k && seen.emplace(key_for(each, k->stage), -1).second) out.push_back(std::move(*k));
  }
  return out;
}

Merged merge_stages(const std::vector<stages::Stage>& all, int threads) {
  std::vector<std::optional<Kept>> found(all.size());
  std::vector<std::string> why(all.size());
  spread(all.size(), threads, [&](std::size_t k) {
    if (std::optional<Rating> r = rate(all[k], kMostPositions)) {
      played_by_the_player(*r, all[k]);
      found[k] = Kept{all[k], *r, 0};
    } else {
      why[k] = unrated_cause(all[k], kMostPositions);
    }
  });
  Merged out;
  // The key of each stage kept so far, with its place: -1 - n for built-in stage n.
  std::map<std::string, long long> seen;
  for (const auto& [key, n] : builtin_keys(false)) seen.emplace(key, -1 - n);
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (!found[k]) {
      out.dropped.push_back({k, why[k]});
      continue;
    }
    const auto [at, fresh] = seen.emplace(canonical_key(all[k]), static_cast<long long>(k));
    if (fresh) {
      out.kept.push_back(std::move(*found[k]));
    } else if (at->second < 0) {
      out.dropped.push_back({k, "", static_cast<int>(-1 - at->second)});
    } else {
      out.dropped.push_back({k, "", -1, static_cast<std::size_t>(at->second), true});
    }
  }
  return out;
}

std::string pack_text(const std::vector<Kept>& kept, const std::string& heading) {
  stages::Pack pack;
  for (const Kept& k : kept) pack.stages.push_back(k.stage);
  // The pack writer's text, with each stage's figures put before its name line.
  std::string text = stages::write_pack_text(pack);
  std::string out;
  std::size_t stage = 0, at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at + 1);
    if (at == 0) {
      out += line + heading;
    } else {
      if (line.starts_with("name: ")) out += "; " + figures(kept[stage++].rating) + "\n";
      out += line;
    }
    at = end + 1;
  }
  return out;
}

}  // namespace torikago::generate
