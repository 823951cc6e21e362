/*
 * Paints pictures and small text labels into an RGB pixel array and saves its top rows as a PNG.
 * Both picture() and text() work by calling fill() for each source pixel, so clipping at the
 * canvas edge happens in that one place. Picture pixels go through screen_colour, which asks the
 * machine model for the palette, while label letters come from the glyph table below and take the
 * caller's colour. write_png only reads the array, so a canvas can be drawn on further after it is
 * saved.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pc98/graphics_memory.h"

namespace torikago::pictures {
namespace {

// A '#' is inked and anything else leaves the canvas as it was. text() reads five characters from
// all eight rows, so each row of a new glyph must be given and be at least that long.
struct Glyph {
  char ch;
  const char* rows[8];  // the eighth row holds descenders
};

// Lower-case letters, digits and a few marks are all the labels need.
constexpr Glyph kGlyphs[] = {
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", "....."}},
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####.", "....."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###.", "....."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", "....."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#...", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#", "....."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "....."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#", "....."}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", "....."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##.", "....."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", "....."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#..", "....."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", "....."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", "....."}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###.", "....."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "....."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###.", "....."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###.", "....."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#...", "....."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###.", "....."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##..", "....."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", ".....", "....."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#...", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#.", "....."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#...", "....."}},
};

// A linear search in table order, so the first entry for a character wins. Capitals are not folded
// to lower case and find nothing.
const Glyph* glyph(char c) {
  for (const auto& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;  // a space, or a mark the labels never use
}

}  // namespace

// The machine model's palette, so the sheet shows the colours the game shows.
Rgb screen_colour(int n) {
  // The packed value is 0xRRGGBB and each cast keeps the low eight bits: 0x123456 would split into
  // 0x12, 0x34 and 0x56.
  const std::uint32_t rgb = pc98::palette_rgb(n);
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

Canvas::Canvas(int w, int h, Rgb ground) : w_(w), h_(h), px_(static_cast<size_t>(w * h), ground) {}

// Clips the rectangle to the canvas, with the right and bottom edges exclusive. With x = -3 and w
// = 5 only columns 0 and 1 are painted, and a rectangle wholly outside paints nothing, so callers
// may draw past the edges.
void Canvas::fill(int x, int y, int w, int h, Rgb c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, h_); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, w_); ++xx)
      px_[static_cast<size_t>(yy * w_ + xx)] = c;
}

// At scale 3 with its corner at (10, 20), picture pixel (2, 1) fills the 3 x 3 block starting at
// (16, 23).
void Canvas::picture(const Picture& p, int x, int y, int scale) {
  for (int py = 0; py < p.h; ++py)
    for (int pxl = 0; pxl < p.w; ++pxl)
      fill(x + pxl * scale, y + py * scale, scale, scale, screen_colour(p.at(pxl, py)));
}

// Letters are drawn without a ground of their own, so what lies beneath shows between the strokes.
// There is no line wrap.
void Canvas::text(const std::string& s, int x, int y, int scale, Rgb c) {
  for (char ch : s) {
    if (const Glyph* g = glyph(ch))
      for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 5; ++col)
          if (g->rows[r][col] == '#') fill(x + col * scale, y + r * scale, scale, scale, c);
    // Five columns and one blank make the pitch: at scale 2 a letter at x = 10 is followed by one
    // at 22. A character without a glyph advances as well, which is how a space comes out.
    x += 6 * scale;
  }
}

void Canvas::write_png(const std::string& file, int rows) const {
  // Asking for more rows than the canvas has would make get() read past the pixels, since it does
  // no range check.
  rows = std::min(rows, h_);
  // The owner closes the file on each way out, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error(file + ": cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also true when the write struct itself could not be made, as info is then null; the destroy
  // call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error(file + ": libpng could not start");
  }
  // Made before setjmp so that a jump back from libpng does not skip over its construction, and
  // the throw that follows still frees it.
  std::vector<png_byte> row(static_cast<size_t>(w_) * 3);
  // libpng reports errors in the calls below by jumping back here, where setjmp then returns
  // nonzero. The jump must stay within this function, so the exception is thrown only after
  // landing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(file + ": writing the PNG failed");
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w_), static_cast<png_uint_32>(rows), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rows; ++y) {
    // Repacks one row as three bytes per pixel, the layout declared by PNG_COLOR_TYPE_RGB at depth
    // 8. The same buffer serves each row, as png_write_row is finished with it on return.
    for (int x = 0; x < w_; ++x) {
      const Rgb c = get(x, y);
      row[static_cast<size_t>(x) * 3] = c.r;
      row[static_cast<size_t>(x) * 3 + 1] = c.g;
      row[static_cast<size_t>(x) * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace torikago::pictures
