#pragma once
// The buffers of the 21 pictures read from the picture file and of the two erase strips.

#include <cstdint>

#include "pc98/game_files.h"

namespace torikago::draw {

inline constexpr int gazobit = 470;         // a 29 x 29 piece picture
inline constexpr int daigazobit = 486;      // a 30 x 30 wall picture
inline constexpr int kyodaigazobit = 1862;  // the large menu picture
inline constexpr int kPictureFileSize = 11294;
using pc98::kPictureFile;

struct Pictures {
  std::uint8_t arrow2[gazobit + 1] = {};
  std::uint8_t arrow3[gazobit + 1] = {};
  std::uint8_t arrow4[gazobit + 1] = {};
  std::uint8_t arrow5[daigazobit + 1] = {};
  std::uint8_t arrow6[daigazobit + 1] = {};
  std::uint8_t arrow7[gazobit + 1] = {};
  std::uint8_t arrow8[gazobit + 1] = {};
  std::uint8_t arrow9[gazobit + 1] = {};
  std::uint8_t arrow10[gazobit + 1] = {};
  std::uint8_t arrow11[gazobit + 1] = {};
  std::uint8_t arrow12[gazobit + 1] = {};
  std::uint8_t arrow13[gazobit + 1] = {};
  std::uint8_t arrow14[gazobit + 1] = {};
  std::uint8_t arrow15[gazobit + 1] = {};
  std::uint8_t arrow16[gazobit + 1] = {};
  std::uint8_t arrow17[gazobit + 1] = {};
  std::uint8_t arrow18[gazobit + 1] = {};
  std::uint8_t arrow19[gazobit + 1] = {};
  std::uint8_t arrow20[gazobit + 1] = {};
  std::uint8_t arrow21[kyodaigazobit + 1] = {};
  std::uint8_t arrow22[gazobit + 1] = {};
  std::uint8_t arrowh[132] = {};  // 2 x 29 black
  std::uint8_t arrowu[132] = {};  // 29 x 2 black
};

}  // namespace torikago::draw
