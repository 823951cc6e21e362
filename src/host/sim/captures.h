#pragma once
// What a simulated run leaves behind: the screen as PNG, the text plane as text, the
// beeper's record as a log and as WAV. The same run gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "pc98/beeper.h"
#include "pc98/machine.h"

namespace torikago::sim {

// An RGB picture, 0xRRGGBB per pixel, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

Image compose_screen(const pc98::Machine& m);

// Each returns "" on success, else the reason.
std::string write_png(const Image& image, const std::string& path);
std::string read_png(const std::string& path, Image& image);
std::string write_screen_png(const pc98::Machine& m, const std::string& path);
std::string write_text_file(const std::string& text, const std::string& path);

// One line per switch: "T sound HZ" or "T nosound", T in ms with one decimal.
std::string beeper_log(const pc98::Beeper& beeper);

// The beeper rendered from time 0 to `end`: 16-bit mono WAV.
std::vector<std::uint8_t> beeper_wav(const pc98::Beeper& beeper, pc98::Micros end, int sample_rate);
std::string write_wav(const pc98::Beeper& beeper, pc98::Micros end, int sample_rate,
                      const std::string& path);

}  // namespace torikago::sim
