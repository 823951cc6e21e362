// The stage editor's checker, an entry point of the page's program that its Web Worker
// (web/editor_worker.js) calls, the game never started there: a stage drawn in the
// editor, as pack text, in; the pack reader's problems at their cells, or the solver's
// fewest moves, the generator's figures and band, the share code and the pack's text
// out, as JSON. It runs off the page's thread, so drawing never waits for it.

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

// A problem in the editor's words: where it is by the grid's rows and columns (from 1 at
// the top left, as the cells' names say them), never by the pack file's lines, and the
// map's characters left out (the editor paints walls, persons and birds).
std::string plain_words(const stages::Problem& p) {
  std::string what = p.what;
  for (const char* characters : {" ('+')", " ('*')"}) {
    if (const std::size_t at = what.find(characters); at != std::string::npos) {
      what.erase(at, std::string(characters).size());
    }
  }
  if (p.cell_x < 0) return what;
  const std::string place =
      "row " + std::to_string(p.cell_y + 1) + ", column " + std::to_string(p.cell_x + 1);
  if (what.starts_with("the border is open here")) return "the border has a gap at " + place;
  // "a third person: a stage has exactly 2" -> "a third person at row 2, column 3: ..."
  const std::size_t colon = what.find(": ");
  if (colon == std::string::npos) return what + " at " + place;
  return what.substr(0, colon) + " at " + place + what.substr(colon);
}

std::string problems_json(const std::vector<stages::Problem>& problems) {
  std::string out = "{\"problems\":[";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const stages::Problem& p = problems[i];
    if (i > 0) out += ",";
    out += "{\"x\":" + std::to_string(p.cell_x) + ",\"y\":" + std::to_string(p.cell_y) +
           ",\"message\":" + quoted(plain_words(p)) + "}";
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
