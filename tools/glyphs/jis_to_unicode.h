#pragma once
// JIS codes to Unicode through the C library's EUC-JP converter.

#include <iconv.h>

#include <optional>

namespace torikago::glyphs {

class JisToUnicode {
 public:
  JisToUnicode();  // throws std::runtime_error when the converter is unavailable
  ~JisToUnicode();
  JisToUnicode(const JisToUnicode&) = delete;
  JisToUnicode& operator=(const JisToUnicode&) = delete;

  // A JIS X 0208 row/cell code 0x2121..0x7E7E; nothing for an unassigned code.
  std::optional<char32_t> from_x0208(unsigned code);
  // A JIS X 0201 code: roman 0x20..0x7E is read as ASCII, because the program's strings are
  // ASCII: 0x5C and 0x7E stay backslash and tilde, still drawn as the font draws them (yen
  // sign, overline). Katakana 0xA1..0xDF become the half-width forms.
  std::optional<char32_t> from_x0201(unsigned code);

 private:
  std::optional<char32_t> convert(const char* bytes, std::size_t length);
  iconv_t cd_;
};

}  // namespace torikago::glyphs
