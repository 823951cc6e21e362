// torikago: the game in a window on the desktop. It takes no command line.

#include "game/game.h"
#include "host/sdl/sdl_host.h"
#include "pc98/machine.h"

int main() {
  torikago::host::SdlHost host;
  torikago::pc98::Machine machine(host);
  try {
    return torikago::game::run_program(machine);
  } catch (const torikago::pc98::Quit&) {
    // The window was closed or a signal came: the program has stopped its music and
    // left every file whole on the way out.
    return 0;
  }
}
