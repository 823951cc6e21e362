#pragma once
// The ready packs in data/stages/, in the order they are offered: the three bands, then the
// journey of a hundred stages, ten packs from easy to expert (scripts/make_stage_packs.sh
// makes them all).

#include <array>
#include <string_view>

namespace torikago::stages {

inline constexpr std::array<std::string_view, 13> kReadyPacks = {
    "easy",      "medium",    "hard",      "journey-1", "journey-2", "journey-3", "journey-4",
    "journey-5", "journey-6", "journey-7", "journey-8", "journey-9", "journey-10"};

inline constexpr std::string_view kReadySuffix = ".stages";

}  // namespace torikago::stages
