#pragma once
// The program's own text helpers on the console: cursor placement, clearing, and the
// file warnings.

#include "draw/lang.h"
#include "draw/texts.h"
#include "pc98/machine.h"
#include "pc98/storage.h"

namespace torikago::draw {

// Places the text cursor at column x, row y (row first in the escape sequence).
int locate(pc98::Machine& m, int x, int y);

// Clears the text plane only (ESC "[2J").
void clear_text(pc98::Machine& m);

// The file warning (Text::kFileMissing, then Text::kPressAnyKeyWarning), waits for one key.
void keikoku(const Texts& t, const char* name);

// The same warning for a file that is there but unusable (Text::kFileDamaged, with what is
// wrong), then Text::kPressAnyKeyWarning and one key.
void warn_damaged(const Texts& t, const char* name, const char* what);

// The warning for a file that could not be read: keikoku when it is missing; when it is
// there but unreadable, Text::kFileUnreadable with the cause, then
// Text::kPressAnyKeyWarning and one key.
void warn_unreadable(const Texts& t, const char* name, pc98::ReadFailure why);

// The cause named in that warning (Text::kCauseFolder and the others); "" for None and
// Missing.
const char* unreadable_cause(pc98::ReadFailure why, Lang lang);

}  // namespace torikago::draw
