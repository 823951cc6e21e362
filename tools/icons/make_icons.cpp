// Draws the game's icons from its own text art: one PNG per size in the desktop's icon
// theme layout, and the window's icon as a C++ table the desktop host builds in.
//
//   make_icons --picture NAME --theme DIR --window-header FILE --window-size N
//              --sizes N,N,... SOURCE...
// writes DIR/NxN/apps/torikago.png for every size;
//   make_icons --picture NAME --page DIR --sizes N,... --maskable-size N SOURCE...
// writes the page's DIR/icon-N.png for every size and DIR/icon-maskable-N.png;
//   make_icons --cells FILE SOURCE...
// writes the board's cells as the game draws them, for the page's stage editor: one PNG
// of five 30 x 30 cells side by side (a wall, a wall whose right edge shows, an empty
// cell, a person, a bird).

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../pictures/art.h"
#include "../pictures/canvas.h"
#include "icon.h"

namespace fs = std::filesystem;
namespace icons = torikago::icons;

namespace {

int usage() {
  std::cerr << "usage: make_icons --picture NAME --theme DIR --window-header FILE "
               "--window-size N --sizes N,N,... [--small-picture NAME --small-sizes N,...] "
               "SOURCE...\n"
               "       make_icons --picture NAME --page DIR --sizes N,... --maskable-size N "
               "SOURCE...\n"
               "       make_icons --cells FILE SOURCE...\n";
  return 2;
}

void write_png(int width, int height, const std::vector<std::uint32_t>& rgba,
               const fs::path& file) {
  fs::create_directories(file.parent_path());
  const std::string part = file.string() + ".part";
  std::FILE* out = std::fopen(part.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error(part + ": cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(out);
    throw std::runtime_error(part + ": libpng failed");
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = rgba[static_cast<std::size_t>(y * width + x)];
      for (int c = 0; c < 4; ++c)
        row[static_cast<std::size_t>(x * 4 + c)] = static_cast<png_byte>(p >> (24 - 8 * c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(out) != 0) throw std::runtime_error(part + ": cannot be written");
  fs::rename(part, file);
}

void write_png(const icons::Icon& icon, const fs::path& file) {
  write_png(icon.size, icon.size, icon.rgba, file);
}

// The board's cells as the game's banlocate draws them: a wall and a wall closing a run on
// its right fill their cell; a piece's picture stands one pixel in from the cell's top
// left, on black.
void write_cells(const torikago::pictures::Art& art, const fs::path& file) {
  constexpr int kCell = 30;
  const char* kCells[] = {"arrow5", "arrow6", nullptr, "arrow2", "arrow3"};
  constexpr int kCount = 5;
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(kCount * kCell * kCell), 0x000000FFu);
  for (int k = 0; k < kCount; ++k) {
    if (kCells[k] == nullptr) continue;
    const torikago::pictures::Picture* chosen = nullptr;
    for (const auto& p : art.pictures)
      if (p.name == kCells[k]) chosen = &p;
    if (chosen == nullptr) throw std::runtime_error(std::string("no picture named ") + kCells[k]);
    const int inset = chosen->w == kCell ? 0 : 1;
    for (int y = 0; y < chosen->h && inset + y < kCell; ++y) {
      for (int x = 0; x < chosen->w && inset + x < kCell; ++x) {
        const torikago::pictures::Rgb c = torikago::pictures::screen_colour(chosen->at(x, y));
        rgba[static_cast<std::size_t>((inset + y) * kCount * kCell + k * kCell + inset + x)] =
            std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | 0xFFu;
      }
    }
  }
  write_png(kCount * kCell, kCell, rgba, file);
}

void write_header(const icons::Icon& icon, const fs::path& file) {
  std::ostringstream s;
  s << "// Made by make_icons from the game's art; do not edit.\n#pragma once\n\n"
    << "#include <cstdint>\n\nnamespace torikago::host {\n\n"
    << "inline constexpr int kWindowIconSize = " << icon.size << ";\n"
    << "// 0xRRGGBBAA, row by row.\ninline constexpr std::uint32_t kWindowIcon[] = {";
  for (std::size_t i = 0; i < icon.rgba.size(); ++i) {
    s << (i % 8 == 0 ? "\n    " : " ") << "0x" << std::hex << icon.rgba[i] << "u,";
  }
  s << "\n};\n\n}  // namespace torikago::host\n";
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  const std::string part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    out << s.str();
    if (!out) throw std::runtime_error(part + ": cannot be written");
  }
  fs::rename(part, file);
}

std::vector<int> parse_sizes(const std::string& text) {
  std::vector<int> sizes;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) sizes.push_back(std::stoi(item));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string picture, theme, header, sizes_text, window_size, small_picture, small_sizes_text;
  std::string page, maskable_size, cells;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* value = a == "--picture"         ? &picture
                         : a == "--theme"         ? &theme
                         : a == "--window-header" ? &header
                         : a == "--window-size"   ? &window_size
                         : a == "--sizes"         ? &sizes_text
                         : a == "--small-picture" ? &small_picture
                         : a == "--small-sizes"   ? &small_sizes_text
                         : a == "--page"          ? &page
                         : a == "--maskable-size" ? &maskable_size
                         : a == "--cells"         ? &cells
                                                  : nullptr;
    if (value != nullptr && i + 1 < argc)
      *value = argv[++i];
    else if (a.rfind("--", 0) == 0)
      return usage();
    else
      sources.push_back(a);
  }
  if (!cells.empty()) {
    if (sources.empty()) return usage();
    try {
      write_cells(torikago::pictures::read_art(sources), cells);
    } catch (const std::exception& e) {
      std::cerr << "make_icons: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  const bool for_page = !page.empty();
  if (picture.empty() || sizes_text.empty() || sources.empty() ||
      (for_page ? maskable_size.empty() : theme.empty() || header.empty() || window_size.empty()))
    return usage();
  try {
    const torikago::pictures::Art art = torikago::pictures::read_art(sources);
    const torikago::pictures::Picture* chosen = nullptr;
    for (const auto& p : art.pictures)
      if (p.name == picture) chosen = &p;
    if (chosen == nullptr) throw std::runtime_error("no picture named " + picture);
    const icons::Figure figure = icons::cut_figure(*chosen);
    if (for_page) {
      for (const int size : parse_sizes(sizes_text)) {
        write_png(icons::make_icon(figure, size),
                  fs::path(page) / ("icon-" + std::to_string(size) + ".png"));
      }
      // The page's own black, which the manifest's background colour names too.
      write_png(icons::make_maskable_icon(figure, std::stoi(maskable_size), 0x000000FFu),
                fs::path(page) / ("icon-maskable-" + maskable_size + ".png"));
      return 0;
    }
    // The sizes the piece picture does not suit take a picture drawn for them.
    std::vector<int> small_sizes;
    std::optional<icons::Figure> small;
    if (!small_picture.empty()) {
      small_sizes = parse_sizes(small_sizes_text);
      for (const auto& p : art.pictures)
        if (p.name == small_picture) small = icons::cut_figure(p);
      if (!small) throw std::runtime_error("no picture named " + small_picture);
    }
    for (const int size : parse_sizes(sizes_text)) {
      const std::string dir = std::to_string(size) + "x" + std::to_string(size);
      const bool drawn_small =
          std::find(small_sizes.begin(), small_sizes.end(), size) != small_sizes.end();
      write_png(icons::make_icon(drawn_small ? *small : figure, size),
                fs::path(theme) / dir / "apps" / "torikago.png");
    }
    write_header(icons::make_icon(figure, std::stoi(window_size)), header);
  } catch (const std::exception& e) {
    std::cerr << "make_icons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
