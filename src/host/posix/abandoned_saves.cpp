/*
 * Sweeps the leftover temporary files from the folders the game writes to and adds up how many
 * went, each lambda saying which base names count as the game's own there.
 */
#include "host/posix/abandoned_saves.h"

#include <string>
#include <string_view>

#include "game/stage_set.h"
#include "host/posix/posix_storage.h"
#include "pc98/game_files.h"

namespace torikago::host {

int remove_abandoned_saves(const SaveFolders& folders) {
  int removed = remove_stale_temporaries_in(folders.game.string(), [](std::string_view base) {
    return base == pc98::kPictureFile || base == pc98::kBestMovesFile;
  });
  // Every file of the packs' folder is a pack's or a stage of the day's records.
  removed +=
      remove_stale_temporaries_in((folders.game / game::kPackRecordsFolder).string(),
                                  [](std::string_view base) { return base.ends_with(".DTA"); });
  // An empty path means there is no such place to sweep. The name must match exactly, so
  // temporaries of other files in that folder stay.
  if (!folders.settings_file.empty()) {
    const std::string name = folders.settings_file.filename().string();
    removed += remove_stale_temporaries_in(folders.settings_file.parent_path().string(),
                                           [&name](std::string_view base) { return base == name; });
  }
  // Replay names carry a date and cannot be listed beforehand, so the ending decides.
  if (!folders.replays.empty()) {
    removed += remove_stale_temporaries_in(
        folders.replays.string(), [](std::string_view base) { return base.ends_with(".replay"); });
  }
  return removed;
}

}  // namespace torikago::host
