// The tune's form: what the rest of the game (and the player's ear) relies on.

#include <gtest/gtest.h>

#include <set>

#include "sound/music.h"

namespace torikago::sound {
namespace {

TEST(TuneForm, EightPitchesWithinTheOctaveAndTwoRests) {
  std::set<int> pitches;
  int rests = 0;
  for (int k = 0; k < kNotes; ++k) {
    if (rinji1[k] == 0) {
      ++rests;
      EXPECT_EQ(rinji2[k], 52) << "rest at " << k;
      continue;
    }
    EXPECT_GE(rinji1[k], 440) << "note " << k;
    EXPECT_LE(rinji1[k], 880) << "note " << k;
    pitches.insert(rinji1[k]);
  }
  EXPECT_EQ(rests, 2);
  EXPECT_EQ(pitches.size(), 8u);
}

TEST(TuneForm, LengthsFromTheSetAndOnePassOf9332Ticks) {
  const std::set<int> lengths = {36, 52, 76, 126, 156, 196};
  int pass = 0;
  for (int k = 0; k < kNotes; ++k) {
    EXPECT_TRUE(lengths.count(rinji2[k])) << "note " << k << ": " << rinji2[k];
    pass += rinji2[k] + 4;
  }
  EXPECT_EQ(pass, 9332);
}

}  // namespace
}  // namespace torikago::sound
