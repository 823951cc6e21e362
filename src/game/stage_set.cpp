/*
 * Builds from a pack what the game needs to play it, and recognises the records file names built
 * that way.
 */
#include "game/stage_set.h"

#include "stages/pack_catalogue.h"
#include "stages/share_code.h"

namespace torikago::game {

namespace {

constexpr std::string_view kRecordsEnd = ".DTA";

}  // namespace

StageSet stage_set_of(const stages::Pack& proved) {
  StageSet set;
  stages::fill_catalogue(proved, set.catalogue);
  set.count = static_cast<int>(proved.stages.size());
  set.records =
      std::string(kPackRecordsFolder) + "/" + stages::pack_id(proved) + std::string(kRecordsEnd);
  set.code = stages::encode_share_code(proved);
  return set;
}

bool is_pack_records_name(std::string_view name) {
  const std::string_view folder = kPackRecordsFolder;
  constexpr std::size_t kIdDigits = 16;
  // The exact length, 6 + 1 + 16 + 4 = 27 characters, is checked first, so the index and the
  // substr below stay inside the name.
  if (name.size() != folder.size() + 1 + kIdDigits + kRecordsEnd.size()) return false;
  if (!name.starts_with(folder) || name[folder.size()] != '/' || !name.ends_with(kRecordsEnd)) {
    return false;
  }
  const std::string_view id = name.substr(folder.size() + 1, kIdDigits);
  // Upper-case hex digits are refused too.
  return id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace torikago::game
