/*
 * Carries stages between packs and the board engine's catalogue, index for index, and digests a
 * pack into an id.
 */
#include "stages/pack_catalogue.h"

#include <cstdint>
#include <cstdio>

namespace torikago::stages {

void fill_catalogue(const Pack& pack, board::Catalogue& c) {
  // Stages beyond the catalogue's kStages slots are left out.
  for (std::size_t s = 0; s < pack.stages.size() && s < std::size_t{board::kStages}; ++s) {
    const Stage& stage = pack.stages[s];
    const int i = static_cast<int>(s);
    c.yoko[i] = static_cast<std::int16_t>(stage.width());
    c.tate[i] = static_cast<std::int16_t>(stage.height());
    c.mokuhyo[i] = static_cast<std::int16_t>(stage.target);
    for (int y = 0; y < stage.height(); ++y) {
      board::data_sub(c, i, y, stage.rows[static_cast<std::size_t>(y)].c_str());
    }
  }
}

Pack pack_of_catalogue(const board::Catalogue& c, int count) {
  Pack pack;
  for (int s = 0; s < count; ++s) {
    Stage stage;
    stage.target = c.mokuhyo[s];
    for (int y = 0; y < c.tate[s]; ++y) {
      // The width gives the length, so the copy does not depend on a terminator in the data.
      stage.rows.emplace_back(&c.data[s][y][0], static_cast<std::size_t>(c.yoko[s]));
    }
    pack.stages.push_back(std::move(stage));
  }
  return pack;
}

std::string pack_id(const Pack& pack) {
  // FNV-1a over each stage's target and rows, every part closed by a byte no map holds.
  std::uint64_t h = 14695981039346656037u;
  auto mix = [&h](std::string_view bytes) {
    for (const char b : bytes) {
      // Without the cast a signed char above 0x7F would be sign-extended and change the hash.
      h ^= static_cast<unsigned char>(b);
      h *= 1099511628211u;
    }
  };
  for (const Stage& s : pack.stages) {
    mix(std::to_string(s.target));
    // The closing byte keeps the rows "##", "#" apart from "#", "##". A target of 0 is hashed too,
    // so filling it in later changes the id.
    mix("\n");
    for (const std::string& row : s.rows) {
      mix(row);
      mix("\n");
    }
    mix("\f");
  }
  // Sixteen digits and the closing NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace torikago::stages
