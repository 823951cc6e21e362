#pragma once
// One run of the whole game for a fuzz target: the simulation host on virtual time, the
// game's files in memory, a bounded stretch of virtual time.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "draw/pictures.h"
#include "game/best_moves.h"
#include "game/game.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "pc98/storage_memory.h"

namespace torikago::fuzz {

// The picture file the build made, read once; every target that plays needs it.
inline const std::string& picture_file() {
  static const std::string bytes = [] {
    std::ifstream in(TORIKAGO_PICTURE_FILE, std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() != static_cast<std::size_t>(draw::kPictureFileSize)) {
      std::fprintf(stderr, "fuzz: no picture file at %s\n", TORIKAGO_PICTURE_FILE);
      std::abort();
    }
    return b;
  }();
  return bytes;
}

// Aborts with the reason, so libFuzzer keeps the input that broke the rule.
[[noreturn]] inline void fail(const char* rule) {
  std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
  std::abort();
}

// Runs the program until it ends, waits for a key the script never types, or passes the
// time limit. Any other way out (an exception of ours, a crash) is a finding.
inline void run_game(pc98::MemoryStorage& storage, std::vector<sim::ScriptedKey> keys,
                     pc98::Micros time_limit) {
  sim::SimOptions options;
  options.keys = std::move(keys);
  options.storage = &storage;
  options.time_limit = time_limit;
  sim::SimHost host(std::move(options));
  // The machine holds the whole screen; it lives off the stack.
  auto machine = std::make_unique<pc98::Machine>(host);
  try {
    game::run_program(*machine);
  } catch (const pc98::Quit&) {
  }
}

}  // namespace torikago::fuzz
