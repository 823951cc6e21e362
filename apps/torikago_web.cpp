// torikago in a web browser: the entry point of the page's program (web/index.html). The
// game's options come from the page's address (?hints=on&lang=en&target=on&speed=4),
// which the page's controls set; without any the game is the original.

#include <memory>
#include <string>

#include "game/game.h"
#include "game/option_flags.h"
#include "host/web/web_host.h"
#include "pc98/machine.h"

int main() {
  // Both live for the whole page: the program sleeps on the browser's event loop and its
  // state must outlast every pause. The machine holds the whole screen, off the stack.
  static torikago::host::WebHost host;
  static auto machine = std::make_unique<torikago::pc98::Machine>(host);
  torikago::game::Options options;
  for (const auto& [name, value] : host.page_settings()) {
    // A setting the game does not know, or a bad value, is left out and named.
    if (std::string error = torikago::game::set_option(options, name, value); !error.empty()) {
      host.note("Setting left out: " + error);
    }
  }
  // The browser host never unwinds the program: closing the tab simply ends it.
  const int status = torikago::game::run_program(*machine, options);
  host.program_ended(status);
  return status;
}
