// torikago: the game in a window on the desktop. Its command line takes only the game's
// options.

#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/option_flags.h"
#include "host/sdl/sdl_host.h"
#include "pc98/machine.h"

int main(int argc, char** argv) {
  torikago::game::Options options;
  std::vector<std::string> rest(argv + 1, argv + argc);
  std::string error = torikago::game::take_option_flags(rest, options);
  if (error.empty() && !rest.empty()) error = "unexpected argument " + rest.front();
  if (!error.empty()) {
    std::fprintf(stderr, "torikago: %s\nusage: torikago [options]\n%s", error.c_str(),
                 torikago::game::kOptionFlagsUsage);
    return 2;
  }
  torikago::host::SdlHost host;
  torikago::pc98::Machine machine(host);
  try {
    return torikago::game::run_program(machine, options);
  } catch (const torikago::pc98::Quit&) {
    // The window was closed or a signal came: the program has stopped its music and
    // left every file whole on the way out.
    return 0;
  }
}
