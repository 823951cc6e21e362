#pragma once
// Where the 640 x 400 picture goes in a window or on a full screen, and the tight loop
// that scales it there by a whole number, box by box.

#include <cstdint>

#include "pc98/changed_area.h"

namespace torikago::host {

struct Placement {
  int x = 0, y = 0, w = 0, h = 0;  // the picture's rectangle; black around it
  // The whole number each pixel is repeated by, or 0: the size is no whole multiple and
  // the picture is shown sharp-bilinear (scaled up by smooth_up, then smoothly down).
  int scale = 0;
  int smooth_up = 0;
};

// How the picture fills a window or a screen larger than x1:
//   whole: the largest whole-number scale that fits, centred, black around it;
//   fit:   the largest 16:10 rectangle that fits, by whole numbers when it is a whole
//          multiple and sharp-bilinear when not;
//   automatic: a window fits; a full screen is whole unless that leaves the picture
//          less than four fifths of the width fit would give (1366 x 768 at x1, 1920 x
//          1080 at x2), when it fits.
// A screen too small for x1 always fits.
enum class PictureFit { automatic, whole, fit };

Placement place_picture(int width, int height, bool full_screen,
                        PictureFit fit = PictureFit::automatic);

// What automatic comes to on such a screen or window: whole or fit.
PictureFit shown_fit(int width, int height, bool full_screen, PictureFit fit);

// Writes the box of the frame (640 x 400 of 0xRRGGBB) into dst, each pixel as a
// scale x scale square, the frame's corner at (x, y) of dst; dst_pitch in pixels. The
// box must lie within the frame and its scaled image within dst.
void scale_box(const std::uint32_t* frame, std::uint32_t* dst, int dst_pitch, int x, int y,
               int scale, const pc98::ScreenBox& box);

}  // namespace torikago::host
