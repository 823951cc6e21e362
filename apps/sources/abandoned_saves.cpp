#include "sources/abandoned_saves.h"

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "game/stage_set.h"
#include "host/posix/posix_storage.h"
#include "pc98/game_files.h"

namespace torikago::apps {

namespace {

// Earlier builds wrote a kept play as .NAME.replay.new and renamed it, holding no lock: one
// left a minute after it was last written is a killed writer's.
int remove_old_builds_replays(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  const auto a_minute_ago = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with(".") || !name.ends_with(".replay.new")) continue;
    std::error_code none;
    if (e.last_write_time(none) < a_minute_ago && !none && fs::remove(e.path(), none)) ++removed;
  }
  return removed;
}

// The temporaries of that one file.
int remove_file_temporaries(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return host::remove_stale_temporaries_in(folder.string(),
                                           [&name](std::string_view base) { return base == name; });
}

}  // namespace

int remove_abandoned_saves(const SaveFolders& folders) {
  int removed = 0;
  if (!folders.game.empty()) {
    removed += host::remove_stale_temporaries_in(folders.game.string(), [](std::string_view base) {
      return base == pc98::kPictureFile || base == pc98::kBestMovesFile;
    });
    // Every file of the packs' folder is a pack's or a stage of the day's records.
    removed += host::remove_stale_temporaries_in(
        (folders.game / game::kPackRecordsFolder).string(),
        [](std::string_view base) { return base.ends_with(".DTA"); });
  }
  if (!folders.settings_file.empty()) removed += remove_file_temporaries(folders.settings_file);
  if (!folders.replays.empty()) {
    removed += host::remove_stale_temporaries_in(
        folders.replays.string(), [](std::string_view base) { return base.ends_with(".replay"); });
    removed += remove_old_builds_replays(folders.replays);
  }
  for (const std::filesystem::path& file : folders.outputs)
    removed += remove_file_temporaries(file);
  return removed;
}

}  // namespace torikago::apps
