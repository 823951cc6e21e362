// The console helpers: escape sequences and the file warning.

#include "draw/text_output.h"

namespace torikago::draw {

int locate(pc98::Machine& m, int x, int y) {
  return m.printf("\x1b[%d;%dH", y, x);
}

void clear_text(pc98::Machine& m) {
  m.write_text("\x1b[2J");
}

void keikoku(pc98::Machine& m, const char* name) {
  m.printf("\nファイル：%sが見つかりません\n", name);
  m.printf("何かキーを押して下さい。");
  m.read_key();
}

void keikoku_damaged(pc98::Machine& m, const char* name, const char* what) {
  m.printf("\nファイル：%sが壊れています（%s）\n", name, what);
  m.printf("何かキーを押して下さい。");
  m.read_key();
}

}  // namespace torikago::draw
