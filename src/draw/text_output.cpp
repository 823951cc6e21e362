// The console helpers: escape sequences and the file warning.

#include "draw/text_output.h"

#include "draw/texts.h"

namespace torikago::draw {

int locate(pc98::Machine& m, int x, int y) {
  return m.printf("\x1b[%d;%dH", y, x);
}

void clear_text(pc98::Machine& m) {
  m.write_text("\x1b[2J");
}

void keikoku(pc98::Machine& m, const char* name, Lang lang) {
  say_at(m, lang, Text::kFileMissing, name);
  say_at(m, lang, Text::kPressAnyKeyWarning);
  m.read_key();
}

void keikoku_damaged(pc98::Machine& m, const char* name, const char* what, Lang lang) {
  say_at(m, lang, Text::kFileDamaged, name, what);
  say_at(m, lang, Text::kPressAnyKeyWarning);
  m.read_key();
}

}  // namespace torikago::draw
