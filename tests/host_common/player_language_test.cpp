#include "host/common/player_language.h"

#include <gtest/gtest.h>

#include <string>

namespace torikago::host {
namespace {

struct LocaleCase {
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  std::string want;
};

TEST(DesktopLanguage, FollowsTheFirstLocaleSetAmongLcAllLcMessagesLang) {
  const LocaleCase cases[] = {
      // No locale, or one that names no language: the original's Japanese.
      {nullptr, nullptr, nullptr, "ja"},
      {"", "", "", "ja"},
      {nullptr, nullptr, "C", "ja"},
      {nullptr, nullptr, "C.UTF-8", "ja"},
      {nullptr, nullptr, "C.utf8", "ja"},
      {nullptr, nullptr, "POSIX", "ja"},
      // A language the game has texts in.
      {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
      {nullptr, nullptr, "ja_JP.eucJP", "ja"},
      {nullptr, nullptr, "ja", "ja"},
      {nullptr, nullptr, "en_GB.UTF-8", "en"},
      // Any other language: English, which more players read than Japanese.
      {nullptr, nullptr, "fr_FR.UTF-8", "en"},
      {nullptr, nullptr, "de_DE@euro", "en"},
      {nullptr, nullptr, "jam_JM", "en"},  // Jamaican Creole, not Japanese
      // LC_ALL wins over both; LC_MESSAGES over LANG; an empty one counts as unset.
      {"fr_FR.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
      {"C", "en_US.UTF-8", "en_US.UTF-8", "ja"},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
      {"", "", "ja_JP.UTF-8", "ja"},
      {"", "en_US.UTF-8", "C", "en"},
  };
  for (const LocaleCase& c : cases) {
    const auto shown = [](const char* v) { return v ? "\"" + std::string(v) + "\"" : "unset"; };
    EXPECT_EQ(desktop_language(c.lc_all, c.lc_messages, c.lang), c.want)
        << "LC_ALL " << shown(c.lc_all) << ", LC_MESSAGES " << shown(c.lc_messages) << ", LANG "
        << shown(c.lang);
  }
}

TEST(PageLanguage, TakesTheFirstBrowserLanguageTheGameHasTextsIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "ja"},
      {"ja-JP,en-US,en", "ja"},
      {"en-US,en", "en"},
      {"en-GB,ja", "en"},
      {"fr-FR,fr", "en"},     // none the game has: English
      {"fr-FR,ja,en", "ja"},  // the first it has, past the ones it has not
      {"de, JA-jp", "ja"},    // spaces and case as a browser may give them
      {"", "en"},             // a browser that says nothing
      {",,", "en"},
      {"jv,en", "en"},  // Javanese is not Japanese
  };
  for (const auto& [languages, want] : cases) {
    EXPECT_EQ(page_language(languages), std::string(want)) << "languages \"" << languages << '"';
  }
}

}  // namespace
}  // namespace torikago::host
