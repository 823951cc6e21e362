// Figures of a catalogue of generated stages, for the note beside generate_bench: how many
// stages hold cells no play reaches, how the fewest moves spread over their counts, the
// share of stages whose walls read the same in a mirror, and the means of the fewest moves,
// the dead-end share and the simulated player's success; then, over all the files given,
// the player's success by a stage's place in its file (for packs). Reads catalogues,
// writes a table.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generate/layout.h"
#include "generate/player.h"
#include "generate/rating.h"
#include "generate/tidy.h"
#include "stages/pack_text.h"

namespace {

using namespace torikago;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<long, int>> at;  // the player's success summed by place, and count
  for (int a = 1; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const stages::ReadPack read = stages::read_catalogue_text(text.str());
    if (!read.ok()) {
      std::fprintf(stderr, "%s\n", stages::describe(argv[a], read.problems.front()).c_str());
      return 2;
    }
    int untidy = 0, dead_cells = 0, symmetric = 0, rated = 0;
    long player = 0, moves = 0, dead = 0;
    std::size_t place = 0;
    std::map<int, int> fewest;
    for (const stages::Stage& s : read.pack.stages) {
      const generate::Reach r = generate::reach_of(s, 2'000'000);
      const int unused = r.open_cells - std::popcount(r.cells_used);
      untidy += unused > 0;
      dead_cells += unused;
      symmetric += generate::mirror_symmetric(s);
      ++fewest[s.target];
      const int success = generate::simulate_player(s).success_per_mille;
      player += success;
      if (const auto rating = generate::rate(s, 2'000'000)) {
        moves += rating->fewest;
        dead += rating->dead_per_mille;
        ++rated;
      }
      if (at.size() <= place) at.resize(place + 1);
      at[place].first += success;
      ++at[place++].second;
    }
    const int n = static_cast<int>(read.pack.stages.size());
    int most = 0;
    for (const auto& [f, count] : fewest) most = std::max(most, count);
    std::printf(
        "%s: %d stages, %d with unreached cells (%d cells), %d mirror-symmetric (%d%%), "
        "the largest count of one fewest %d (%d%%)\n  fewest:",
        argv[a], n, untidy, dead_cells, symmetric, n ? 100 * symmetric / n : 0, most,
        n ? 100 * most / n : 0);
    for (const auto& [f, count] : fewest) std::printf(" %d:%d", f, count);
    std::printf("\n  means: fewest %.1f, dead ends %.1f%%, player %.1f%%\n",
                rated ? static_cast<double>(moves) / rated : 0.0,
                rated ? static_cast<double>(dead) / 10.0 / rated : 0.0,
                n ? static_cast<double>(player) / 10.0 / n : 0.0);
  }
  std::printf("player by place:");
  for (const auto& [sum, count] : at)
    std::printf(" %.0f%%", static_cast<double>(sum) / 10.0 / count);
  std::printf("\n");
  return 0;
}
