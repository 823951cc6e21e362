/*
 * Keeps the ten stage maps as text and copies them, with their sizes and targets, into a Catalogue
 * indexed by stage, row and column. data_yomi walks the stages and hands each map row to data_sub;
 * builtin_catalogue runs that fill once and shares the result read-only. Only map characters are
 * written, so the zeros outside a map come from the Catalogue's own initialisers.
 */
#include "board/catalogue.h"

namespace torikago::board {
namespace {

// rows holds tate strings of yoko characters; the pointers after them are null, so loops must stop
// at tate. A map needs a closed wall border, because a sliding piece looks for its stop without
// checking grid bounds, and exactly two persons.
struct StageText {
  std::int16_t yoko;
  std::int16_t tate;
  std::int16_t mokuhyo;
  const char* rows[kGrid];
};

// The built-in stages, row by row from the top; '#' wall, ' ' empty, '*' bird, '+' person.
constexpr StageText kStageTexts[kStages] = {
    {7, 6, 16, {"#######", "#*   +#", "# ##*##", "# ##*##", "#*   +#", "#######"}},
    {8, 6, 20, {"########", "#+*#+*##", "#*#  **#", "#      #", "#      #", "########"}},
    {7, 6, 19, {"#######", "#*   +#", "# ***##", "# ##*##", "#*   +#", "#######"}},
    {11,
     14,
     25,
     {"###########", "#*  + +  *#", "#### # ####", "#### # ####", "#         #", "# ## # ## #",
      "# ## # ## #", "#    #    #", "# ####### #", "# ####### #", "# *** *** #", "# ####### #",
      "#         #", "###########"}},
    {7, 6, 28, {"#######", "#*   +#", "## #*##", "##  *##", "#*   +#", "#######"}},
    {7, 5, 43, {"#######", "#*** +#", "#*##  #", "#*** +#", "#######"}},
    {9, 6, 24, {"#########", "####*####", "###* *###", "##* # *##", "#+     +#", "#########"}},
    {11,
     13,
     57,
     {"###########", "#+       +#", "## ##### ##", "##   #   ##", "####   ####", "###  #  ###",
      "##  ###  ##", "#  #####  #", "# ####### #", "#         #", "# ####### #", "# ******* #",
      "###########"}},
    {8,
     7,
     40,
     {"########", "#+ ## +#", "#      #", "##    ##", "## ** ##", "## ** ##", "########"}},
    {8, 6, 46, {"########", "#+*#+*##", "#*#  **#", "#      #", "#   #  #", "########"}},
};

}  // namespace

void data_sub(Catalogue& c, int x, int y, const char* s) {
  // No terminating zero is copied: the byte behind a row stays whatever it was (0).
  for (int i = 0; s[i] != '\0'; ++i) c.data[x][y][i] = s[i];
}

int data_yomi(Catalogue& c) {
  for (int s = 0; s < kStages; ++s) {
    const StageText& t = kStageTexts[s];
    c.yoko[s] = t.yoko;
    c.tate[s] = t.tate;
    c.mokuhyo[s] = t.mokuhyo;
    for (int y = 0; y < t.tate; ++y) data_sub(c, s, y, t.rows[y]);
  }
  return 0;
}

const Catalogue& builtin_catalogue() {
  // The language runs this initialiser on the first call only, even when threads arrive together.
  static const Catalogue c = [] {
    Catalogue k;
    data_yomi(k);
    return k;
  }();
  return c;
}

}  // namespace torikago::board
