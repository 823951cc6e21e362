#pragma once
// An RGB drawing surface for the review images, written out as PNG with libpng.

#include <cstdint>
#include <string>
#include <vector>

#include "art.h"

namespace torikago::pictures {

struct Rgb {
  std::uint8_t r, g, b;
};

// The sixteen colours as the screen shows them (levels 0..15 of each gun).
Rgb screen_colour(int number);

class Canvas {
 public:
  Canvas(int w, int h, Rgb ground);
  int width() const { return w_; }
  int height() const { return h_; }
  void fill(int x, int y, int w, int h, Rgb c);
  void pixel(int x, int y, Rgb c) { fill(x, y, 1, 1, c); }
  Rgb get(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }
  // Draws a picture with its top-left at (x, y), every pixel as a scale x scale block;
  // black pixels are drawn too, as the game's copy mode does.
  void picture(const Picture& p, int x, int y, int scale);
  // Writes text in the built-in 5 x 7 letters (a-z, 0-9, a few marks).
  void text(const std::string& s, int x, int y, int scale, Rgb c);
  void write_png(const std::string& file, int rows) const;  // the top `rows` rows

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

}  // namespace torikago::pictures
