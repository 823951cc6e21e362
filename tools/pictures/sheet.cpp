#include "sheet.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "canvas.h"
#include "screen.h"

namespace torikago::pictures {
namespace {

constexpr Rgb kGround{112, 112, 112};
constexpr Rgb kInk{240, 240, 240};
constexpr int kMargin = 16;
constexpr int kLabelScale = 2;

using Named = std::map<std::string, const Picture*>;

const Picture& pic(const Named& all, const std::string& name) {
  const auto it = all.find(name);
  if (it == all.end()) throw std::runtime_error("the contact sheet needs " + name);
  return *it->second;
}

// A row of pictures at x4, each named underneath; returns the height used.
int picture_row(Canvas& c, const Named& all, const std::vector<std::string>& names, int y) {
  int x = kMargin, tallest = 0;
  for (const auto& n : names) {
    const Picture& p = pic(all, n);
    c.picture(p, x, y, 4);
    c.text(n, x, y + p.h * 4 + 6, kLabelScale, kInk);
    x += std::max(p.w * 4, static_cast<int>(n.size()) * 6 * kLabelScale) + 18;
    tallest = std::max(tallest, p.h * 4);
  }
  return tallest + 6 + 7 * kLabelScale + 18;
}

// A piece at rest in cell (x, y), as the game draws it: one pixel in from the corner.
struct Placed {
  int x, y;
  const char* picture;
};

// Lays out a board the way stage set-up does: walls row by row, and the edge picture on
// every wall whose right neighbour is not a wall.
Screen board(const Named& all, const std::vector<std::string>& map,
             const std::vector<Placed>& pieces) {
  Screen s;
  for (int y = 0; y < static_cast<int>(map.size()); ++y)
    for (int x = 0; x < static_cast<int>(map[y].size()); ++x) {
      if (map[y][x] != '#') continue;
      const bool edge = x + 1 == static_cast<int>(map[y].size()) || map[y][x + 1] != '#';
      s.put(pic(all, edge ? "arrow6" : "arrow5"), x * 30, y * 30);
    }
  for (const auto& p : pieces) s.put(pic(all, p.picture), p.x * 30 + 1, p.y * 30 + 1);
  return s;
}

void show(Canvas& c, const Screen& s, int sx, int sy, int w, int h, int x, int y, int scale) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx)
      c.fill(x + xx * scale, y + yy * scale, scale, scale, screen_colour(s.at(sx + xx, sy + yy)));
}

// The picture a sideways slide shows at each phase: standing, first stride, standing,
// second stride.
const char* stride_picture(const char* stand, const char* first, const char* second, int j) {
  return j > 21 ? second : j > 14 ? stand : j > 7 ? first : stand;
}

int slide_rows(Canvas& c, const Named& all, int y) {
  struct Walker {
    const char* label;
    const char *stand, *at8, *at22;
    bool leftwards;
  };
  const Walker walkers[] = {
      {"person right", "arrow16", "arrow15", "arrow11", false},
      {"person left", "arrow14", "arrow10", "arrow13", true},
      {"bird right", "arrow8", "arrow20", "arrow19", false},
      {"bird left", "arrow7", "arrow18", "arrow17", true},
  };
  constexpr int kScale = 3;
  for (const auto& w : walkers) {
    c.text(w.label, kMargin, y + 36, kLabelScale, kInk);
    for (int f = 0; f < 15; ++f) {
      // Rightwards the phase climbs 2, 4, .. 28, 0; leftwards it falls 28, 26, .. 0.
      const int j = w.leftwards ? 28 - 2 * f : (2 * f + 2) % 30;
      const int x = kMargin + 170 + f * (29 * kScale + 4);
      c.picture(pic(all, stride_picture(w.stand, w.at8, w.at22, j)), x, y, kScale);
    }
    y += 29 * kScale + 8;
  }
  return y;
}

}  // namespace

void write_contact_sheet(const std::vector<Picture>& pictures, const std::string& file) {
  Named all;
  for (const auto& p : pictures) all[p.name] = &p;

  Canvas c(1580, 1600, kGround);
  int y = kMargin;
  y += picture_row(
      c, all,
      {"arrow2", "arrow12", "arrow14", "arrow16", "arrow13", "arrow10", "arrow15", "arrow11"}, y);
  y += picture_row(c, all,
                   {"arrow3", "arrow9", "arrow7", "arrow8", "arrow17", "arrow18", "arrow20",
                    "arrow19", "arrow4", "arrow22"},
                   y);
  y += picture_row(c, all, {"arrow5", "arrow6", "arrow21"}, y);

  // Stage 0 as it is set up, and a position after a capture in a column.
  const std::vector<std::string> stage0 = {"#######", "#*   +#", "# ##*##",
                                           "# ##*##", "#*   +#", "#######"};
  const Screen start = board(all, stage0,
                             {{1, 1, "arrow3"},
                              {5, 1, "arrow2"},
                              {4, 2, "arrow3"},
                              {4, 3, "arrow3"},
                              {1, 4, "arrow3"},
                              {5, 4, "arrow2"}});
  const std::vector<std::string> caught = {"#######", "#     #", "### ###",
                                           "#  ####", "#     #", "#######"};
  const Screen after = board(all, caught,
                             {{3, 1, "arrow2"},
                              {3, 2, "arrow4"},
                              {3, 3, "arrow4"},
                              {3, 4, "arrow12"},
                              {1, 4, "arrow16"},
                              {5, 1, "arrow7"},
                              {1, 3, "arrow8"},
                              {5, 4, "arrow9"}});
  c.text("stage 0 (x2)", kMargin, y, kLabelScale, kInk);
  c.text("after a catch (x2)", kMargin + 460, y, kLabelScale, kInk);
  y += 7 * kLabelScale + 8;
  show(c, start, 0, 0, 210, 180, kMargin, y, 2);
  show(c, after, 0, 0, 210, 180, kMargin + 460, y, 2);

  // The menu's corner: the large picture and the green bubble, drawn as the menu does.
  Screen menu;
  menu.put(pic(all, "arrow21"), 421, 331);
  const int bubble[][2] = {{480, 343}, {487, 332}, {600, 332}, {610, 343},
                           {600, 354}, {487, 354}, {480, 343}};
  for (int i = 0; i + 1 < 7; ++i)
    menu.line(bubble[i][0], bubble[i][1], bubble[i + 1][0], bubble[i + 1][1], 2);
  menu.floodfill(500, 333, 2, 2);
  c.text("menu corner (x2)", kMargin + 920, y - 7 * kLabelScale - 8, kLabelScale, kInk);
  show(c, menu, 410, 320, 210, 76, kMargin + 920, y, 2);

  // The farewell: birds facing every way spell the letters, then all turn right.
  struct Bird {
    int x, y;
    const char* picture;
  };
  static constexpr Bird kLetters[] = {
      {100, 140, "arrow3"}, {100, 170, "arrow7"}, {100, 200, "arrow8"}, {100, 230, "arrow9"},
      {100, 260, "arrow3"}, {130, 140, "arrow7"}, {160, 170, "arrow8"}, {130, 200, "arrow9"},
      {160, 230, "arrow3"}, {130, 260, "arrow7"}, {220, 140, "arrow8"}, {250, 170, "arrow9"},
      {280, 200, "arrow3"}, {280, 230, "arrow7"}, {280, 260, "arrow8"}, {310, 170, "arrow9"},
      {340, 140, "arrow3"}, {400, 140, "arrow3"}, {400, 170, "arrow7"}, {400, 200, "arrow8"},
      {400, 230, "arrow9"}, {400, 260, "arrow3"}, {430, 140, "arrow7"}, {460, 140, "arrow8"},
      {430, 200, "arrow7"}, {460, 200, "arrow3"}, {430, 260, "arrow8"}, {460, 260, "arrow9"},
  };
  Screen farewell;
  for (const auto& b : kLetters) farewell.put(pic(all, b.picture), b.x, b.y);
  const int fy = y + 76 * 2 + 24;
  c.text("farewell (x1)", kMargin + 920, fy, kLabelScale, kInk);
  show(c, farewell, 90, 130, 410, 170, kMargin + 920, fy + 7 * kLabelScale + 8, 1);
  y += 360 + 24;

  c.text("a slide, frame by frame (x3)", kMargin, y, kLabelScale, kInk);
  y = slide_rows(c, all, y + 7 * kLabelScale + 8);
  c.write_png(file, y + kMargin);
}

}  // namespace torikago::pictures
