#include "host/common/player_language.h"

#include <cctype>

namespace torikago::host {

namespace {

// A name is in a language when its language part (before '-', '_', '.' or '@') is that
// language's code, in any case: "ja", "JA-jp", "ja_JP.eucJP", but not "jam".
bool in_language(std::string_view name, std::string_view code) {
  if (name.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != code[i]) return false;
  }
  if (name.size() == code.size()) return true;
  const char next = name[code.size()];
  return next == '-' || next == '_' || next == '.' || next == '@';
}

// The locales that name no language: the system's default, under which the game speaks
// as the original did.
bool no_language(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
         locale.starts_with("C@");
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

const char* game_language_of(std::string_view name) {
  if (in_language(name, "ja")) return "ja";
  if (in_language(name, "en")) return "en";
  return nullptr;
}

const char* desktop_language(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale;
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (no_language(locale)) return "ja";
  const char* named = game_language_of(locale);
  return named != nullptr ? named : "en";
}

const char* page_language(std::string_view languages) {
  while (!languages.empty()) {
    const std::size_t comma = languages.find(',');
    const std::string_view tag = trimmed(languages.substr(0, comma));
    if (const char* named = game_language_of(tag)) return named;
    if (comma == std::string_view::npos) break;
    languages.remove_prefix(comma + 1);
  }
  return "en";
}

}  // namespace torikago::host
