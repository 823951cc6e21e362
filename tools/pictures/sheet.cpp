#include "sheet.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "board/board_view.h"
#include "board/catalogue.h"
#include "board/rules.h"
#include "canvas.h"
#include "draw/cells.h"
#include "draw/farewell.h"
#include "draw/menu_picture.h"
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

// The board engine's view wired to the game's cell drawing, as the game wires it.
class CellView final : public board::BoardView {
 public:
  explicit CellView(Screen& s) : s_(s) {}
  void banlocate(int x, int y, int ch) override {
    draw::banlocate(s_.device(), s_.pictures(), x, y, ch);
  }
  void bbanlocate(int x, int y, int ch, int hoko) override {
    draw::bbanlocate(s_.device(), s_.pictures(), x * draw::kCell, y * draw::kCell, ch, hoko);
  }
  void animate(const board::Movers&, int, int) override {}
  void help_column(int) override {}

 private:
  Screen& s_;
};

// A piece standing in cell (x, y): its kind ('+', '*', '@') and facing, as the game
// draws one at rest.
struct Placed {
  int x, y;
  char ch;
  int hoko;
};

// The walls of the map laid out by the game's stage set-up, then the pieces drawn by the
// game's piece drawing.
void board(Screen& s, const std::vector<std::string>& map, const std::vector<Placed>& pieces) {
  board::Catalogue c;
  for (int y = 0; y < static_cast<int>(map.size()); ++y) board::data_sub(c, 0, y, map[y].c_str());
  c.yoko[0] = static_cast<std::int16_t>(map.front().size());
  c.tate[0] = static_cast<std::int16_t>(map.size());
  board::Board b;
  board::hokosettei(b);
  CellView view(s);
  board::syoki(b, c, view);
  for (const Placed& p : pieces) view.bbanlocate(p.x, p.y, p.ch, p.hoko);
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

void write_contact_sheet(const std::vector<Picture>& pictures,
                         const std::vector<std::uint8_t>& picture_file, const std::string& file) {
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
  Screen start(picture_file);
  board(start, stage0,
        {{1, 1, '*', 4},
         {5, 1, '+', 4},
         {4, 2, '*', 4},
         {4, 3, '*', 4},
         {1, 4, '*', 4},
         {5, 4, '+', 4}});
  const std::vector<std::string> caught = {"#######", "#     #", "### ###",
                                           "#  ####", "#     #", "#######"};
  Screen after(picture_file);
  board(after, caught,
        {{3, 1, '+', 4},
         {3, 2, '@', 4},
         {3, 3, '@', 4},
         {3, 4, '+', 2},
         {1, 4, '+', 3},
         {5, 1, '*', 1},
         {1, 3, '*', 3},
         {5, 4, '*', 2}});
  c.text("stage 0 (x2)", kMargin, y, kLabelScale, kInk);
  c.text("after a catch (x2)", kMargin + 460, y, kLabelScale, kInk);
  y += 7 * kLabelScale + 8;
  show(c, start, 0, 0, 210, 180, kMargin, y, 2);
  show(c, after, 0, 0, 210, 180, kMargin + 460, y, 2);

  // The menu's corner: the large picture and the green bubble, drawn as the menu does.
  Screen menu(picture_file);
  draw::menu_picture(menu.device(), menu.pictures());
  c.text("menu corner (x2)", kMargin + 920, y - 7 * kLabelScale - 8, kLabelScale, kInk);
  show(c, menu, 410, 320, 210, 76, kMargin + 920, y, 2);

  // The farewell: birds facing every way spell the letters, then all turn right.
  Screen farewell(picture_file);
  draw::farewell_letters(farewell.device(), farewell.pictures());
  const int fy = y + 76 * 2 + 24;
  c.text("farewell (x1)", kMargin + 920, fy, kLabelScale, kInk);
  show(c, farewell, 90, 130, 410, 170, kMargin + 920, fy + 7 * kLabelScale + 8, 1);
  y += 360 + 24;

  c.text("a slide, frame by frame (x3)", kMargin, y, kLabelScale, kInk);
  y = slide_rows(c, all, y + 7 * kLabelScale + 8);
  c.write_png(file, y + kMargin);
}

}  // namespace torikago::pictures
