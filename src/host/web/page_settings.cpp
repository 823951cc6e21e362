/*
 * Cuts the query at each '&' and each item at its first '=', and only then decodes the pieces, so
 * an escaped '&' or '=' stays inside its name or value.
 */
#include "host/web/page_settings.h"

namespace torikago::host {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
               hex_digit(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a literal '+'.
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      // A '%' without two hex digits after it is kept as it stands.
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> split_settings(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    // Without the npos test, npos + 1 would wrap to 0 and the last item would repeat forever.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) {
      out.emplace_back(decode(item), "");
    } else {
      out.emplace_back(decode(item.substr(0, eq)), decode(item.substr(eq + 1)));
    }
  }
  return out;
}

}  // namespace torikago::host
