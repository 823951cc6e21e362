#pragma once
// Where the desktop game keeps its files. The game reads and writes its two data files
// in the current folder, as it always did; on the desktop that folder is the player's
// own run folder under the XDG data home, so the menu entry, the build tree and the
// installed program all play with the same records, and nothing is written next to the
// program.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc98/game_files.h"

namespace torikago::host {

using pc98::kBestMovesFile;
using pc98::kPictureFile;

// Where the fresh data files may be, for the program at `program`, in the order they
// are tried: the installed share folder (PREFIX/bin/.. /share/torikago), then the build
// tree's data folder (build/apps/../data).
std::vector<std::filesystem::path> data_folder_candidates(const std::filesystem::path& program);

// The first candidate that holds the picture file, or an empty path.
std::filesystem::path find_data_folder(const std::vector<std::filesystem::path>& candidates);

// The folder for `leaf` ("torikago") under an XDG base folder: the variable's value when
// it is an absolute path (the XDG rule: a relative one is ignored), else HOME/fallback.
// Empty when neither gives an absolute folder.
std::filesystem::path xdg_folder(const char* variable_value, const char* home, const char* fallback,
                                 const char* leaf);

// Makes the run folder ready: creates it, replaces its picture file with the fresh one
// when it differs (the art may have changed since the last start), and copies the fresh
// best-moves file only when none is there. Each file appears whole or not at all.
struct PreparedRunFolder {
  std::string error;    // what failed so that the game cannot start; "" when it can
  std::string warning;  // the picture file could not be refreshed, and why
  // When it could not: the build's pictures, which the game plays with instead of the
  // run folder's file (pc98::FillIn gives them under the file's name).
  std::vector<std::uint8_t> own_pictures;
};
PreparedRunFolder prepare_run_folder(const std::filesystem::path& data,
                                     const std::filesystem::path& run);

}  // namespace torikago::host
