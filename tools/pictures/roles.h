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
  std::string name;  // the game's buffer for the record, e.g. "arrow3"
  Role role;
  int record_bytes;
};

// The game's own file order (draw::record_buffers) and record sizes (draw::kRecordBytes).
const std::vector<Slot>& file_order();

// Checks every picture against its role and returns them in file order. `last_file` is
// named when a picture is missing.
std::vector<Picture> order_for_file(Art art, const std::string& last_file);

}  // namespace torikago::pictures
