#pragma once
// The review image: every picture at x4 with its name, two boards laid out as the game
// lays them out, the pictures of a sideways slide frame by frame, and the menu's corner.

#include <cstdint>
#include <string>
#include <vector>

#include "art.h"

namespace torikago::pictures {

// `pictures` are read back from the picture file, in any order; `picture_file` is the
// file itself, for the screens the game's own routines draw.
void write_contact_sheet(const std::vector<Picture>& pictures,
                         const std::vector<std::uint8_t>& picture_file, const std::string& file);

}  // namespace torikago::pictures
