#pragma once
// Where the programs find the ready packs by name: the installed share folder beside the
// program (PREFIX/bin/../share/torikago/stages, as for /usr/games/../share), then the build
// tree's (build/apps/../data/stages), so that `--stages journey-3` plays the same pack
// from either.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torikago::apps {

// The first folder of the candidates for the running program that holds a ready pack.
std::filesystem::path ready_pack_folder();

// The file of ready pack `name` ("journey-3"), or an empty path when it is none.
std::filesystem::path ready_pack_file(std::string_view name);

struct InstalledPack {
  std::string name;
  int stages = 0;  // 0 when the file does not read as a pack
};

// The ready packs that are there, in the order they are offered, each with its stage count.
std::vector<InstalledPack> installed_packs();

}  // namespace torikago::apps
