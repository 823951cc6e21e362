// Makes one save of each kind the desktop game makes, with the game's own code, in a
// folder laid out as the game's:  save_each_kind DIR KIND
//   records   the records file after a solve      pack      a pack's fresh records file
//   daily     the stage of the day's records      settings  the settings after a change
//   replay    a kept play                         picture   the picture file refreshed
//   start     what the game does at its start about abandoned saves; prints their count
//   setup     lays the folder out: old files for each save to replace, fresh data files
// The kill test runs each save under a debugger that kills it at its rename.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/best_moves.h"
#include "host/posix/posix_storage.h"
#include "host/sdl/run_folder.h"
#include "host/sdl/settings.h"
#include "pc98/game_files.h"
#include "sources/abandoned_saves.h"
#include "sources/replay_folder.h"

namespace fs = std::filesystem;
using namespace torikago;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_each_kind DIR KIND\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const std::string kind = argv[2];
  host::PosixStorage storage(dir.string());
  std::int16_t tesu[game::kRecordCount] = {16};
  bool ok = false;
  if (kind == "setup") {
    const std::string zeros(game::kBestMovesBytes, '0');
    for (const char* sub : {"stages", "config", "replays", "data"})
      fs::create_directories(dir / sub);
    std::ofstream(dir / game::kBestMovesFile) << zeros;
    std::ofstream(dir / "data" / game::kBestMovesFile) << zeros;
    std::ofstream(dir / "stages" / "daily-2027-01-03.DTA") << zeros;
    std::ofstream(dir / "config" / "settings") << "volume=100\n";
    std::ofstream(dir / pc98::kPictureFile) << "old pictures";
    std::ofstream(dir / "data" / pc98::kPictureFile) << "new pictures";
    ok = true;
  } else if (kind == "records") {
    ok = game::save_best_moves(storage, game::kBestMovesFile, tesu);
  } else if (kind == "pack") {
    ok = game::start_best_moves(storage, "stages/0123456789abcdef.DTA");
  } else if (kind == "daily") {
    ok = game::save_best_moves(storage, "stages/daily-2027-01-03.DTA", tesu);
  } else if (kind == "settings") {
    host::Settings settings;
    settings.volume = 50;
    ok = host::save_settings(dir / "config" / "settings", settings).empty();
  } else if (kind == "replay") {
    game::FinishedPlay play;
    play.replay = "a play\n";
    ok = apps::keep_play(dir / "replays", play, "stage0", false, std::chrono::system_clock::now())
             .empty();
  } else if (kind == "picture") {
    ok = host::prepare_run_folder(dir / "data", dir).error.empty();
  } else if (kind == "start") {
    std::printf("%d\n", apps::remove_abandoned_saves(
                            {dir, dir / "config" / "settings", dir / "replays", {}}));
    ok = true;
  }
  return ok ? 0 : 1;
}
