#include "game/stage_set.h"

#include "stages/pack_catalogue.h"
#include "stages/share_code.h"

namespace torikago::game {

StageSet stage_set_of(const stages::Pack& proved) {
  StageSet set;
  stages::fill_catalogue(proved, set.catalogue);
  set.count = static_cast<int>(proved.stages.size());
  set.records = std::string(kPackRecordsFolder) + "/" + stages::pack_id(proved) + ".DTA";
  set.code = stages::encode_share_code(proved);
  return set;
}

}  // namespace torikago::game
