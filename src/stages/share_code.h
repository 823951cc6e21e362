#pragma once
// A pack as a short URL-safe text: base64url (no padding) of
//   version (1), stage count,
//   per stage: width, height, target (0: none given), the inner cells row by row at two
//   bits each (0 wall, 1 empty, 2 person, 3 bird), high bits first, padded to a byte,
//   and a Fletcher-16 sum of everything before it, high byte first.
// The border is always wall and is not stored; names are not carried.

#include <string>
#include <string_view>

#include "stages/pack.h"

namespace torikago::stages {

inline constexpr int kCodeVersion = 1;
inline constexpr std::size_t kMaxCodeChars = 2048;

std::string encode_share_code(const Pack& pack);

// The pack of a code, checked as a pack file is; a damaged code, one of a later version
// or one that is no code at all gets a problem saying so.
ReadPack decode_share_code(std::string_view code);

// The code in a text as it is pasted: the page's link or its "#stages=" part, spaces and
// line breaks within, "=" padding at its end, all left out. Empty when what is left holds
// a character no code has (a file name, say); a code of any length is kept, so that a
// code too long is told as such.
std::string share_code_in(std::string_view text);

// Whether text could be a code at all (only base64url characters, not empty).
bool looks_like_share_code(std::string_view text);

}  // namespace torikago::stages
