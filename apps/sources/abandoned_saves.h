#pragma once
// A save killed at its rename leaves its temporary file. Whatever wrote it - this build or
// another, a game, the settings or the replays - every one of ours is removed at the next
// start of the game, whether or not the file it was for is saved again.

#include <filesystem>

namespace torikago::apps {

// Where a desktop game saves.
struct SaveFolders {
  std::filesystem::path game = ".";     // the two data files, and the packs' records folder
  std::filesystem::path settings_file;  // empty: no settings file
  std::filesystem::path replays;        // empty: no kept plays
};

// Removes the temporary files that no writer holds in those folders, of our files only.
// Returns how many.
int remove_abandoned_saves(const SaveFolders& folders);

}  // namespace torikago::apps
