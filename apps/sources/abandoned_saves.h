#pragma once
// A save killed at its rename leaves its temporary file. Whatever wrote it - this build or
// another, a game, the settings, the replays or a tool's output - every one of ours is
// removed at the next start of the program that saves there, whether or not the file it
// was for is saved again.

#include <filesystem>
#include <vector>

namespace torikago::apps {

// Where a program saves; each empty one is none.
struct SaveFolders {
  std::filesystem::path game;           // the two data files, and the packs' records folder
  std::filesystem::path settings_file;  // the settings file
  std::filesystem::path replays;        // the kept plays
  // Files a tool writes whole (a generated pack): only their own names' temporaries go,
  // the folder around them being the player's.
  std::vector<std::filesystem::path> outputs;
};

// Removes the temporary files that no writer holds in those folders, of our files only.
// Returns how many.
int remove_abandoned_saves(const SaveFolders& folders);

}  // namespace torikago::apps
