#pragma once
// The game's icon, cut from one of its own pictures: the bird's figure, its outside
// made transparent, scaled by a whole number of pixels (never smoothed) and centred on
// a square of the asked size.

#include <cstdint>
#include <vector>

#include "../pictures/art.h"

namespace torikago::icons {

struct Icon {
  int size = 0;
  std::vector<std::uint32_t> rgba;  // size * size pixels, 0xRRGGBBAA, row by row
};

// The figure: the smallest rectangle holding every non-black pixel; black pixels that
// cannot reach the picture's border through black stay opaque (the eyes).
struct Figure {
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgba;
};
Figure cut_figure(const pictures::Picture& p);

// The largest whole-number scale at which the figure fits the size; a figure larger
// than the size is shown at half, every other pixel kept. Throws when even that fails.
Icon make_icon(const Figure& f, int size);

// A maskable icon (a launcher may cut it to any shape): the figure within the middle
// three fifths, every pixel around it opaque `background` (0xRRGGBBAA).
Icon make_maskable_icon(const Figure& f, int size, std::uint32_t background);

}  // namespace torikago::icons
