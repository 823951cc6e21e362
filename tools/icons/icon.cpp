/*
 * Turns a picture of colour numbers into square RGBA icons in two stages. cut_figure floods the
 * outer black, crops to the coloured pixels and stores real colours; make_icon then scales that
 * figure and centres it. make_maskable_icon calls make_icon for a smaller square and lays the
 * result over its background, relying on alpha being 0 outside the figure.
 */
#include "icon.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "../pictures/canvas.h"

namespace torikago::icons {

Figure cut_figure(const pictures::Picture& p) {
  // Black reachable from the border is the outside: a flood fill marks it.
  std::vector<bool> outside(p.pixels.size(), false);
  std::vector<int> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
    const auto i = static_cast<std::size_t>(y * p.w + x);
    if (outside[i] || p.pixels[i] != 0) return;
    outside[i] = true;
    todo.push_back(static_cast<int>(i));
  };
  for (int x = 0; x < p.w; ++x) visit(x, 0), visit(x, p.h - 1);
  for (int y = 0; y < p.h; ++y) visit(0, y), visit(p.w - 1, y);
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % p.w, y = i / p.w;
    visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
  }
  // The box starts inside out, so x1 is still -1 if no coloured pixel is found.
  int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.at(x, y) != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) throw std::runtime_error(p.name + ": an all-black picture makes no icon");
  Figure f;
  f.w = x1 - x0 + 1;
  f.h = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (outside[static_cast<std::size_t>(y * p.w + x)]) {
        f.rgba.push_back(0);
        continue;
      }
      const pictures::Rgb c = pictures::screen_colour(p.at(x, y));
      f.rgba.push_back(std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 |
                       std::uint32_t{c.b} << 8 | 0xFFu);
    }
  return f;
}

Icon make_icon(const Figure& f, int size) {
  // step < 0 samples every -step'th pixel; step > 0 repeats each pixel step times.
  int step = std::min(size / f.w, size / f.h);
  int w = f.w * step, h = f.h * step;
  if (step == 0) {
    step = -2;
    w = (f.w + 1) / 2;
    h = (f.h + 1) / 2;
    if (w > size || h > size) {
      throw std::runtime_error("a figure of " + std::to_string(f.w) + " x " + std::to_string(f.h) +
                               " does not fit " + std::to_string(size));
    }
  }
  Icon icon;
  icon.size = size;
  icon.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  const int left = (size - w) / 2, top = (size - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fx = step > 0 ? x / step : x * -step;
      const int fy = step > 0 ? y / step : y * -step;
      icon.rgba[static_cast<std::size_t>((top + y) * size + left + x)] =
          f.rgba[static_cast<std::size_t>(fy * f.w + fx)];
    }
  return icon;
}

Icon make_maskable_icon(const Figure& f, int size, std::uint32_t background) {
  // For size 192 the inner square is 115 and the offset 38.
  const int inner = size * 3 / 5;
  const Icon figure = make_icon(f, inner);
  Icon icon;
  icon.size = size;
  icon.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), background);
  const int offset = (size - inner) / 2;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const std::uint32_t p = figure.rgba[static_cast<std::size_t>(y * inner + x)];
      // Transparent pixels are skipped so that the background shows through them.
      if ((p & 0xFF) != 0)
        icon.rgba[static_cast<std::size_t>((offset + y) * size + offset + x)] = p;
    }
  return icon;
}

}  // namespace torikago::icons
