#pragma once
// The 21 pictures the game loads, in the order of the picture file, and the size each
// role demands.

#include <array>
#include <string>
#include <vector>

#include "art.h"

namespace torikago::pictures {

enum class Role { kPiece, kWall, kMenu };

struct Slot {
  const char* name;
  Role role;
};

inline constexpr std::array<Slot, 21> kFileOrder = {{
    {"arrow3", Role::kPiece},  {"arrow4", Role::kPiece},  {"arrow7", Role::kPiece},
    {"arrow8", Role::kPiece},  {"arrow9", Role::kPiece},  {"arrow5", Role::kWall},
    {"arrow6", Role::kWall},   {"arrow2", Role::kPiece},  {"arrow10", Role::kPiece},
    {"arrow11", Role::kPiece}, {"arrow12", Role::kPiece}, {"arrow13", Role::kPiece},
    {"arrow14", Role::kPiece}, {"arrow15", Role::kPiece}, {"arrow16", Role::kPiece},
    {"arrow17", Role::kPiece}, {"arrow18", Role::kPiece}, {"arrow19", Role::kPiece},
    {"arrow20", Role::kPiece}, {"arrow21", Role::kMenu},  {"arrow22", Role::kPiece},
}};

// The menu picture's record is 1862 bytes, and the menu's erase rectangle from (421, 331)
// to (610, 391) must hold it.
inline constexpr int kMenuRecordBytes = 1862;

// Checks every picture against its role and returns them in file order. `last_file` is
// named when a picture is missing.
std::vector<Picture> order_for_file(Art art, const std::string& last_file);

}  // namespace torikago::pictures
