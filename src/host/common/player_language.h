#pragma once
// The language of the game's texts a player meets before choosing one: the same rule for
// the desktop, which follows the locale, and for the page, which follows the browser's
// languages. Each answer is the value as the game's --lang option spells it ("ja" or
// "en"), for the program to set like any other option; a choice of the player's (the
// flag, the settings file, the page's address or its menu) is set over it.

#include <string_view>

namespace torikago::host {

// The language a locale name ("ja_JP.UTF-8") or a browser's language tag ("en-GB") is
// written in, when the game has texts in it: "ja" or "en"; nullptr for any other.
const char* game_language_of(std::string_view name);

// The desktop's: the locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty (nullptr: unset). Japanese for ja*; none, C, C.* or POSIX give the
// original's Japanese; any other locale English.
const char* desktop_language(const char* lc_all, const char* lc_messages, const char* lang);

// The page's: the first of the browser's languages (navigator.languages, most wanted
// first, comma-separated) that is Japanese or English; English for any other or none.
const char* page_language(std::string_view languages);

}  // namespace torikago::host
