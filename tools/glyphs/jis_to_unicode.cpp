/*
 * Looks up one JIS code at a time by spelling it as EUC-JP bytes and letting iconv turn those into
 * UTF-32. Apart from roman codes, which pass straight through, both lookups check the range and
 * then share convert() and its one descriptor, so an object must not be used from two threads at
 * once.
 */
#include "jis_to_unicode.h"

#include <stdexcept>

namespace torikago::glyphs {

JisToUnicode::JisToUnicode() : cd_(iconv_open("UTF-32BE", "EUC-JP")) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv cannot convert EUC-JP to UTF-32");
  }
}

JisToUnicode::~JisToUnicode() {
  iconv_close(cd_);
}

std::optional<char32_t> JisToUnicode::from_x0208(unsigned code) {
  const unsigned hi = code >> 8, lo = code & 0xFF;
  if (hi < 0x21 || hi > 0x7E || lo < 0x21 || lo > 0x7E) return std::nullopt;
  // EUC-JP holds row and cell with their top bits set: 0x3021 becomes B0 A1, which converts to
  // U+4E9C.
  const char euc[2] = {static_cast<char>(hi | 0x80), static_cast<char>(lo | 0x80)};
  return convert(euc, 2);
}

std::optional<char32_t> JisToUnicode::from_x0201(unsigned code) {
  if (code >= 0x20 && code <= 0x7E) return static_cast<char32_t>(code);
  if (code < 0xA1 || code > 0xDF) return std::nullopt;
  // 0x8E announces one half-width katakana byte: 0xB1 goes in as 8E B1 and gives U+FF71.
  const char euc[2] = {static_cast<char>(0x8E), static_cast<char>(code)};
  return convert(euc, 2);
}

std::optional<char32_t> JisToUnicode::convert(const char* bytes, std::size_t length) {
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each code
  char in[4] = {};
  for (std::size_t i = 0; i < length; ++i) in[i] = bytes[i];
  unsigned char out[8] = {};
  char* in_p = in;
  char* out_p = reinterpret_cast<char*>(out);
  std::size_t in_left = length, out_left = sizeof out;
  if (iconv(cd_, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  // Exactly one character must come out, or the code has no single Unicode equivalent.
  if (in_left != 0 || sizeof out - out_left != 4) return std::nullopt;
  return static_cast<char32_t>(out[0]) << 24 | static_cast<char32_t>(out[1]) << 16 |
         static_cast<char32_t>(out[2]) << 8 | static_cast<char32_t>(out[3]);
}

}  // namespace torikago::glyphs
