#pragma once
// Stage packs made to order: candidates made from a seed, each proved and rated by the
// solver, kept when they fall in a difficulty band and are no copy of a kept or built-in
// stage.
//
// The output depends on the request alone. Candidate i is made from its own random stream
// (seed, i), whatever thread makes it; candidates are made in fixed blocks, and a block's
// results are taken in index order, so the kept stages are the same on one thread or many,
// natively or in the browser. The work is bounded by a count of candidates, never by time.

#include <cstdint>
#include <string>
#include <vector>

#include "generate/band.h"
#include "generate/rating.h"
#include "stages/pack.h"

namespace torikago::generate {

enum class Method {
  kAuto,    // climb for bands of 25 moves and more, random below: the faster way for each
  kRandom,  // every candidate made afresh at random
  kClimb,   // each candidate climbs from a random stage: steps that do not shorten its
            // fewest moves are kept, until it reaches the band or its steps run out
};

enum class Rules {
  kCurrent,  // tidied stages, eight images of a stage one puzzle, a stream for each band,
             // each candidate aiming at a fewest-moves count drawn evenly across its band
  kFirst,    // the first generator's: the stages of the day before the weekday bands
};

struct Request {
  std::uint64_t seed = 1;
  Band band;
  int count = 1;    // stages to keep, 1 to 10
  int threads = 1;  // the output is the same for any number
  Method method = Method::kAuto;
  int slack = 0;                          // target = fewest moves + slack (at most 60)
  std::uint64_t most_candidates = 20000;  // the bound on the work
  Rules rules = Rules::kCurrent;
};

struct Kept {
  stages::Stage stage;  // named and with its target
  Rating rating;
  std::uint64_t candidate = 0;  // which candidate it was
};

struct Generated {
  std::vector<Kept> kept;        // fewer than asked when the bound was reached first
  std::uint64_t candidates = 0;  // candidates made, up to the end of the last block
};

Generated generate(const Request& request);

// The pack's text, each stage with its figures as a comment line.
// The stages' text, each with its figures as a comment line; `heading` (comment lines)
// follows the format line.
std::string pack_text(const std::vector<Kept>& kept, const std::string& heading);

// Batch work: one stage per seed from `first` to `last`, each the first stage of that
// seed's own request (count 1, one thread), in seed order, a stage that repeats a built-in
// or an earlier seed's left out. Seeds spread over `threads`; the result is the same on
// any number, and the same as the merge of the ranges' results in order.
std::vector<Kept> generate_seeds(const Request& each, std::uint64_t first, std::uint64_t last,
                                 int threads);

// A stage a merge leaves out, and why: it has no rating, or it repeats a built-in stage or
// an earlier one of those given (turned or mirrored, perhaps).
struct Dropped {
  std::size_t index = 0;  // which of the stages given
  std::string why;        // set when the stage could not be rated
  int builtin = -1;       // the built-in stage it repeats
  std::size_t earlier = 0;
  bool repeats_earlier = false;
};

struct Merged {
  std::vector<Kept> kept;
  std::vector<Dropped> dropped;  // in the order of the stages given
};

// The stages of catalogues read in order, rated again, the repeats left out as above.
Merged merge_stages(const std::vector<stages::Stage>& stages, int threads);

// "fewest F, positions P, first moves M, dead ends D.D%, captures C", and when the
// simulated player has played it ", player S.S% in T tilts"
std::string figures(const Rating& r);

}  // namespace torikago::generate
