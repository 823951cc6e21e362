// Figures of a catalogue of generated stages, for the note beside generate_bench: how many
// stages hold cells no play reaches, how the fewest moves spread over their counts, and the
// share of stages whose walls read the same in a mirror. Reads catalogues, writes a table.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "generate/candidate.h"
#include "generate/tidy.h"
#include "stages/pack_text.h"

namespace {

using namespace torikago;

// The map with every piece as an open cell: the layout alone.
std::vector<std::string> walls_of(const stages::Stage& s) {
  std::vector<std::string> rows = s.rows;
  for (std::string& row : rows) {
    for (char& c : row) c = c == '#' ? '#' : ' ';
  }
  return rows;
}

bool mirror_symmetric(const stages::Stage& s) {
  const std::vector<std::string> w = walls_of(s);
  return generate::image_of(w, 1) == w || generate::image_of(w, 2) == w;
}

}  // namespace

int main(int argc, char** argv) {
  for (int a = 1; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const stages::ReadPack read = stages::read_catalogue_text(text.str());
    if (!read.ok()) {
      std::fprintf(stderr, "%s\n", stages::describe(argv[a], read.problems.front()).c_str());
      return 2;
    }
    int untidy = 0, dead_cells = 0, symmetric = 0;
    std::map<int, int> fewest;
    for (const stages::Stage& s : read.pack.stages) {
      const generate::Reach r = generate::reach_of(s, 2'000'000);
      const int unused = r.open_cells - std::popcount(r.cells_used);
      untidy += unused > 0;
      dead_cells += unused;
      symmetric += mirror_symmetric(s);
      ++fewest[s.target];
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
    std::printf("\n");
  }
  return 0;
}
