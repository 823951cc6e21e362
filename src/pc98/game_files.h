#pragma once
// The names of the game's two files, as it opens them in its own folder: the one home of
// these names for every host, the tools and the tests.

namespace torikago::pc98 {

inline constexpr const char* kPictureFile = "SEMUDTE.DTA";    // the 21 pictures
inline constexpr const char* kBestMovesFile = "SEMUDTS.DTA";  // the fewest moves of each stage

}  // namespace torikago::pc98
