// The whole game driven by a fuzzed key script on the simulation host, from a fresh
// records file: it ends, stops waiting or runs out of time, never otherwise; and the
// records file stays twenty digits, each stage never solved or solved within the move
// limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/sim/key_script.h"
#include "sim_run.h"

using namespace torikago;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sim::KeyScript script =
      sim::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.error.empty()) return 0;

  pc98::MemoryStorage storage;
  storage.put(draw::kPictureFile, fuzz::picture_file());
  storage.put(game::kBestMovesFile, "00000000000000000000");
  // Half an hour of virtual time covers every script that waits less in all.
  fuzz::run_game(storage, script.keys, 1800 * 1000 * pc98::kMillisecond);

  const std::string records = storage.get(game::kBestMovesFile);
  if (records.size() != game::kBestMovesBytes) fuzz::fail("the table is twenty bytes");
  for (std::size_t i = 0; i < records.size(); i += 2) {
    if (records[i] < '0' || records[i] > '9' || records[i + 1] < '0' || records[i + 1] > '9') {
      fuzz::fail("the table is digits");
    }
    const int moves = (records[i] - '0') * 10 + (records[i + 1] - '0');
    if (moves > 60) fuzz::fail("a solve is within the move limit");
  }
  return 0;
}
