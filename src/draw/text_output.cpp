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

void warn_damaged(pc98::Machine& m, const char* name, const char* what, Lang lang) {
  say_at(m, lang, Text::kFileDamaged, name, what);
  say_at(m, lang, Text::kPressAnyKeyWarning);
  m.read_key();
}

const char* unreadable_cause(pc98::ReadFailure why, Lang lang) {
  switch (why) {
    case pc98::ReadFailure::Folder:
      return say(lang, Text::kCauseFolder);
    case pc98::ReadFailure::NotRegular:
      return say(lang, Text::kCauseNotRegular);
    case pc98::ReadFailure::NoPermission:
      return say(lang, Text::kCauseNoPermission);
    case pc98::ReadFailure::LinkLoop:
      return say(lang, Text::kCauseLinkLoop);
    case pc98::ReadFailure::ReadError:
      return say(lang, Text::kCauseReadError);
    case pc98::ReadFailure::None:
    case pc98::ReadFailure::Missing:
      break;
  }
  return "";
}

void warn_unreadable(pc98::Machine& m, const char* name, pc98::ReadFailure why, Lang lang) {
  // "Not found" is kept for a file that is not there; one that is there is named as such.
  if (why == pc98::ReadFailure::Missing) {
    keikoku(m, name, lang);
    return;
  }
  say_at(m, lang, Text::kFileUnreadable, name, unreadable_cause(why, lang));
  say_at(m, lang, Text::kPressAnyKeyWarning);
  m.read_key();
}

}  // namespace torikago::draw
