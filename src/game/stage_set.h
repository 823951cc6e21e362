#pragma once
// The stages the game plays when they come from a pack: its catalogue, how many stages it
// has, and the records file of its own. Without one the game plays its ten built-in
// stages with the original records file.

#include <string>
#include <string_view>

#include "board/catalogue.h"
#include "stages/pack.h"

namespace torikago::game {

// A pack's records file lives in this folder of the game's storage, named by the pack's id.
inline constexpr const char* kPackRecordsFolder = "stages";

struct StageSet {
  board::Catalogue catalogue;
  int count = 0;        // stages 0..count-1
  std::string records;  // the records file's name in the storage service
  std::string code;     // the pack's share code
};

// The set of a proved pack (every target given).
StageSet stage_set_of(const stages::Pack& proved);

// Whether `name` is the records file a pack's set names ("stages/" and its 16-digit id).
bool is_pack_records_name(std::string_view name);

}  // namespace torikago::game
