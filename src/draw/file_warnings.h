#pragma once
// The warnings about the game's files, in the player's language, each with its key wait.

#include "draw/lang.h"
#include "draw/texts.h"
#include "pc98/storage.h"

namespace torikago::draw {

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
