#pragma once
// Synthetic pictures: every one tells its number by its first two pixels, so a test can
// read off the screen which picture stands where.

#include <cstdint>
#include <functional>
#include <vector>

#include "draw/pictures.h"
#include "pc98/graphics_memory.h"

namespace torikago::draw::testing {

// Encodes a w x h picture record (spare bytes set to `spare`) from colour(x, y), written
// here independently of getimage.
std::vector<std::uint8_t> encode_picture(int w, int h, const std::function<int(int, int)>& colour,
                                         std::uint8_t spare = 0);

// A record of picture number n: tag pixels (0, 0) = n % 16 and (1, 0) = 1 + n / 16, the
// rest in colour 9 + n % 6, except a black bottom row and right column for pieces (as the
// real pictures have, so that a slide leaves no trail).
std::vector<std::uint8_t> tagged_picture(int n, int w, int h, std::uint8_t spare = 0);

// arrow2 ... arrow22 tagged 2 ... 22 (arrow21 as 64 x 58), and real erase strips.
Pictures tagged_pictures();

// The number of the tagged picture whose top-left pixel is at (x, y), or -1.
int picture_at(const pc98::GraphicsMemory& vram, int x, int y);

}  // namespace torikago::draw::testing
