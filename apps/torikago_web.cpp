// torikago in a web browser: the entry point of the page's program (web/index.html).

#include <memory>

#include "game/game.h"
#include "host/web/web_host.h"
#include "pc98/machine.h"

int main() {
  // Both live for the whole page: the program sleeps on the browser's event loop and its
  // state must outlast every pause. The machine holds the whole screen, off the stack.
  static torikago::host::WebHost host;
  static auto machine = std::make_unique<torikago::pc98::Machine>(host);
  // The browser host never unwinds the program: closing the tab simply ends it.
  const int status = torikago::game::run_program(*machine);
  host.program_ended(status);
  return status;
}
