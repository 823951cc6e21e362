#pragma once
// A pack as the board engine's catalogue, and the built-in catalogue as a pack, so that
// the engine, the menu and the play loop never know where their stages came from.

#include <string>

#include "board/catalogue.h"
#include "stages/pack.h"

namespace torikago::stages {

// Fills an empty catalogue with the pack's stages, by data_sub as data_yomi does; a stage
// without a target gets 0 until its proof gives one.
void fill_catalogue(const Pack& pack, board::Catalogue& c);

// The first `count` stages of a catalogue, each with its target.
Pack pack_of_catalogue(const board::Catalogue& c, int count = board::kStages);

// 16 hex digits that name a pack's stages (maps and targets, not names): an edited pack
// gets another id and so records of its own.
std::string pack_id(const Pack& pack);

}  // namespace torikago::stages
