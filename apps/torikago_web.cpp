// torikago in a web browser: the entry point of the page's program (web/index.html). The
// game's options come from the page's address (?hints=on&lang=en&target=on&speed=4),
// which the page's controls set; without any the game is the original. A stage pack comes
// from a file the player opened or from the address (#stages=CODE).

#include <memory>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/option_flags.h"
#include "game/stage_set.h"
#include "host/web/web_host.h"
#include "pc98/machine.h"
#include "stages/pack_text.h"
#include "stages/prove.h"
#include "stages/share_code.h"

namespace {

using namespace torikago;

// The pack the page asks for, proved; none when it asks for none or the pack is bad (the
// page then says why and the built-in stages are played).
std::optional<game::StageSet> page_pack(host::WebHost& host) {
  std::string text, code, source;
  stages::ReadPack read;
  if (host.take_opened_pack(text)) {
    source = "The opened file";
    read = stages::read_pack_text(text);
  } else if (host.address_pack_code(code)) {
    source = "The link's stages";
    read = stages::decode_share_code(code);
  } else {
    return std::nullopt;
  }
  std::vector<stages::Problem> problems = read.problems;
  stages::ProvedPack proved;
  if (read.ok()) {
    solver::Solver solver(1);
    proved = stages::prove_pack(read.pack, solver);
    problems = proved.problems;
  }
  if (!problems.empty()) {
    std::string why = "Not played: ";
    for (std::size_t i = 0; i < problems.size() && i < 3; ++i) {
      why += (i ? "; " : "") + stages::describe(source, problems[i]);
    }
    host.note(why);
    host.show_pack_code("");
    return std::nullopt;
  }
  game::StageSet set = game::stage_set_of(proved.pack);
  host.show_pack_code(set.code);
  return set;
}

}  // namespace

int main() {
  // Both live for the whole page: the program sleeps on the browser's event loop and its
  // state must outlast every pause. The machine holds the whole screen, off the stack.
  static host::WebHost host;
  static auto machine = std::make_unique<pc98::Machine>(host);
  game::Options options;
  for (const auto& [name, value] : host.page_settings()) {
    // A setting the game does not know, or a bad value, is left out and named.
    if (std::string error = game::set_option(options, name, value); !error.empty()) {
      host.note("Setting left out: " + error);
    }
  }
  static const std::optional<game::StageSet> pack = page_pack(host);
  // The browser host never unwinds the program: closing the tab simply ends it.
  const int status = game::run_program(*machine, options, pack ? &*pack : nullptr);
  host.program_ended(status);
  return status;
}
