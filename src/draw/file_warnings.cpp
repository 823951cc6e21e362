// The file warnings: what is wrong with which file, then a key.

#include "draw/file_warnings.h"

#include "draw/texts.h"

namespace torikago::draw {

void keikoku(const Texts& t, const char* name) {
  t.say_at<Text::kFileMissing>(name);
  t.say_at<Text::kPressAnyKeyWarning>();
  t.machine().read_key();
}

void warn_damaged(const Texts& t, const char* name, const char* what) {
  t.say_at<Text::kFileDamaged>(name, what);
  t.say_at<Text::kPressAnyKeyWarning>();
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
  t.say_at<Text::kFileUnreadable>(name, unreadable_cause(why, t.lang()));
  t.say_at<Text::kPressAnyKeyWarning>();
  t.machine().read_key();
}

}  // namespace torikago::draw
