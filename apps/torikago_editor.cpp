// The stage editor's checker, for the page's Web Worker (web/editor_worker.js): a stage
// drawn in the editor, as pack text, in; the pack reader's problems at their cells, or the
// solver's fewest moves, the generator's figures and band, the share code and the pack's
// text out, as JSON. It runs off the page's thread, so drawing never waits for it.

#include <cstdio>
#include <optional>
#include <string>

#include "generate/band.h"
#include "generate/rating.h"
#include "solver/solve.h"
#include "stages/pack.h"
#include "stages/pack_text.h"
#include "stages/prove.h"
#include "stages/share_code.h"

namespace {

using namespace torikago;

// A stage larger than this many positions is proved but not rated (the editor stays
// quick; the generator's own bound).
constexpr std::size_t kMostRated = std::size_t{3} << 20;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string problems_json(const std::vector<stages::Problem>& problems) {
  std::string out = "{\"problems\":[";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const stages::Problem& p = problems[i];
    if (i > 0) out += ",";
    out += "{\"x\":" + std::to_string(p.cell_x) + ",\"y\":" + std::to_string(p.cell_y) +
           ",\"message\":" + quoted(stages::describe("the stage", p)) + "}";
  }
  return out + "]}";
}

// The first of the named bands the stage's figures fall in, or "".
std::string band_of(const generate::Rating& r) {
  for (const char* name : {"easy", "medium", "hard", "expert"}) {
    const std::optional<generate::Band> band = generate::parse_band(name);
    if (band && r.fewest >= band->least_moves && r.fewest <= band->most_moves &&
        r.dead_per_mille >= band->least_dead) {
      return name;
    }
  }
  return "";
}

std::string check(const std::string& text) {
  const stages::ReadPack read = stages::read_pack_text(text);
  if (!read.ok()) return problems_json(read.problems);
  solver::Solver solver(1);
  const stages::ProvedPack proved = stages::prove_pack(read.pack, solver);
  if (!proved.ok()) return problems_json(proved.problems);
  const stages::Stage& stage = proved.pack.stages.front();
  std::string out =
      "{\"problems\":[],\"fewest\":" + std::to_string(proved.solutions.front().fewest) +
      ",\"target\":" + std::to_string(stage.target);
  if (const std::optional<generate::Rating> r = generate::rate(stage, kMostRated)) {
    out += ",\"band\":" + quoted(band_of(*r)) +
           ",\"dead_per_mille\":" + std::to_string(r->dead_per_mille) +
           ",\"positions\":" + std::to_string(r->positions) +
           ",\"first_moves\":" + std::to_string(r->first_moves);
  }
  out += ",\"code\":" + quoted(stages::encode_share_code(proved.pack)) +
         ",\"text\":" + quoted(stages::write_pack_text(proved.pack)) + "}";
  return out;
}

}  // namespace

// Kept by the link's list of exported functions (web/CMakeLists.txt).
extern "C" const char* torikago_editor_check(const char* text) {
  // One answer at a time: the worker copies it out before it asks again.
  static std::string answer;
  answer = check(text);
  return answer.c_str();
}
