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

void keikoku(const Texts& t, const char* name) {
  t.say_at(Text::kFileMissing, name);
  t.say_at(Text::kPressAnyKeyWarning);
  t.machine().read_key();
}

void warn_damaged(const Texts& t, const char* name, const char* what) {
  t.say_at(Text::kFileDamaged, name, what);
  t.say_at(Text::kPressAnyKeyWarning);
  t.machine().read_key();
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

void warn_unreadable(const Texts& t, const char* name, pc98::ReadFailure why) {
  // "Not found" is kept for a file that is not there; one that is there is named as such.
  if (why == pc98::ReadFailure::Missing) {
    keikoku(t, name);
    return;
  }
  t.say_at(Text::kFileUnreadable, name, unreadable_cause(why, t.lang()));
  t.say_at(Text::kPressAnyKeyWarning);
  t.machine().read_key();
}

}  // namespace torikago::draw
