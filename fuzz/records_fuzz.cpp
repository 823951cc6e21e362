// The records file read, shown, updated and written back, by the game itself: the menu
// reads and shows whatever the file holds, stage 0 is solved, the table goes out. Every
// file the game writes reads back as what it wrote, and the solve is recorded.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/sim/key_script.h"
#include "sim_run.h"

using namespace torikago;

namespace {

// Stage 0 solved in 16, 18, 20 or 25 moves; the sum of the file's bytes picks which, so
// the real file is a seed as it is.
constexpr const char* kSolves[] = {"8684262428486868", "648486262428486868", "26464624868482426262",
                                   "8626846848486262428486868"};
constexpr int kSolveMoves[] = {16, 18, 20, 25};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view records(reinterpret_cast<const char*>(data), size);
  unsigned sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += data[i];
  const std::size_t pick = sum % 4;

  pc98::MemoryStorage storage;
  storage.put(draw::kPictureFile, fuzz::picture_file());
  storage.put(game::kBestMovesFile, records);
  // Stage 0, its solve, any key back to the menu, quit, any key past the farewell.
  const sim::KeyScript script = sim::parse_key_script(std::string("0") + kSolves[pick] + " q ");
  fuzz::run_game(storage, script.keys, 3600 * 1000 * pc98::kMillisecond);

  if (storage.replaces == 0) return 0;  // nothing was written
  const std::string written = storage.get(game::kBestMovesFile);
  if (written.size() != game::kBestMovesBytes) fuzz::fail("the table is twenty bytes");
  std::int16_t tesu[10];
  game::parse_best_moves({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()},
                         tesu);
  const auto again = game::format_best_moves(tesu);
  if (std::string_view(reinterpret_cast<const char*>(again.data()), again.size()) != written) {
    fuzz::fail("the written table reads back as written");
  }
  if (tesu[0] < 1 || tesu[0] > kSolveMoves[pick]) fuzz::fail("the solve is recorded");
  return 0;
}
