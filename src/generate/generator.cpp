#include "generate/generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <set>
#include <thread>

#include "board/catalogue.h"
#include "generate/candidate.h"
#include "generate/random_stream.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"

namespace torikago::generate {
namespace {

// Candidates are made a block at a time, a few for each thread, and a block's results are
// taken in index order: the stages kept are the first good ones by index whatever the
// block's size, which changes only how much work past the last one is thrown away.
constexpr std::size_t kPerThread = 4;
// A candidate with more reachable positions than this is not rated: the bound keeps the
// work of one candidate small and the same on every machine.
constexpr std::size_t kMostPositions = 150000;
// The steps of one climb.
constexpr int kClimbSteps = 60;

bool in_band(const Band& b, int fewest) {
  return fewest >= b.least_moves && fewest <= b.most_moves;
}

int fewest_of(const stages::Stage& s) {
  const std::optional<Rating> r = rate(s, kMostPositions);
  return r ? r->fewest : 0;
}

// The way of making candidates that keeps more stages a second in the band (measured by
// bench/generate_bench: random wins below 25 moves, the climb above).
Method method_for(const Request& q) {
  if (q.method != Method::kAuto) return q.method;
  return q.band.least_moves >= 25 ? Method::kClimb : Method::kRandom;
}

// Candidate i of a request, rated; empty when it falls outside the band.
std::optional<Kept> candidate(const Request& q, std::uint64_t i) {
  RandomStream r(q.seed, i);
  stages::Stage s = random_stage(r);
  std::optional<Rating> rating = rate(s, kMostPositions);
  // A climb starts only from a solvable stage: from an unsolvable one every step would
  // cost a whole table with nothing to compare.
  if (method_for(q) == Method::kClimb && rating && !in_band(q.band, rating->fewest)) {
    int fewest = rating->fewest;
    for (int step = 0; step < kClimbSteps && !in_band(q.band, fewest); ++step) {
      stages::Stage next = mutated(s, r);
      const int f = fewest_of(next);
      if (f == 0 || f > q.band.most_moves) continue;
      if (f >= fewest) {
        s = std::move(next);
        fewest = f;
      }
    }
    rating = in_band(q.band, fewest) ? rate(s, kMostPositions) : std::nullopt;
  }
  if (!rating || !in_band(q.band, rating->fewest) || rating->dead_per_mille < q.band.least_dead) {
    return std::nullopt;
  }
  return Kept{std::move(s), *rating, i};
}

}  // namespace

std::string figures(const Rating& r) {
  char text[160];
  std::snprintf(text, sizeof text,
                "fewest %d, positions %llu, first moves %d, dead ends %d.%d%%, captures %d",
                r.fewest, static_cast<unsigned long long>(r.positions), r.first_moves,
                r.dead_per_mille / 10, r.dead_per_mille % 10, r.captures);
  return text;
}

// The canonical keys of the built-in stages: a generated stage is never one of them.
std::set<std::string> builtin_keys() {
  std::set<std::string> seen;
  for (const stages::Stage& s : stages::pack_of_catalogue(board::builtin_catalogue()).stages) {
    seen.insert(canonical_key(s));
  }
  return seen;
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

// Keeps, in order, the stages whose canonical key has not been seen.
std::vector<Kept> without_repeats(std::vector<std::optional<Kept>>& found) {
  std::set<std::string> seen = builtin_keys();
  std::vector<Kept> out;
  for (std::optional<Kept>& k : found) {
    if (k && seen.insert(canonical_key(k->stage)).second) out.push_back(std::move(*k));
  }
  return out;
}

Generated generate(const Request& q) {
  Generated out;
  std::set<std::string> seen = builtin_keys();
  const int threads = std::max(1, q.threads);
  const std::size_t kBlock = threads == 1 ? 1 : kPerThread * static_cast<std::size_t>(threads);
  std::vector<std::optional<Kept>> block(kBlock);
  for (std::uint64_t first = 0;
       static_cast<int>(out.kept.size()) < q.count && first < q.most_candidates; first += kBlock) {
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, q.most_candidates - first));
    spread(n, threads, [&](std::size_t k) { block[k] = candidate(q, first + k); });
    out.candidates = first + n;
    for (std::size_t k = 0; k < n && static_cast<int>(out.kept.size()) < q.count; ++k) {
      if (!block[k] || !seen.insert(canonical_key(block[k]->stage)).second) continue;
      Kept kept = std::move(*block[k]);
      kept.stage.target = std::min(kept.rating.fewest + q.slack, board::kMoveLimit);
      kept.stage.name =
          q.band.name + " " + std::to_string(q.seed) + "." + std::to_string(kept.candidate);
      out.kept.push_back(std::move(kept));
    }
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
  return without_repeats(found);
}

std::vector<Kept> merge_stages(const std::vector<stages::Stage>& all, int threads) {
  std::vector<std::optional<Kept>> found(all.size());
  spread(all.size(), threads, [&](std::size_t k) {
    std::optional<Rating> r = rate(all[k], kMostPositions);
    if (r) found[k] = Kept{all[k], *r, 0};
  });
  return without_repeats(found);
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
