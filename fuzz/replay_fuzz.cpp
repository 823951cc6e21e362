// The replay reader and the replay-code decoder: any bytes give either a replay or a
// message; a replay read writes back as text and as a code that read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "replay/replay_code.h"
#include "replay/replay_text.h"

using namespace torikago;

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "replay_fuzz: broken rule: %s\n", rule);
  std::abort();
}

void check(const replay::ReadReplay& read) {
  if (!read.error.empty()) {
    if (!read.replay.keys.empty()) fail("a refused replay keeps no key");
    return;
  }
  const replay::Replay& r = read.replay;
  if (replay::read_replay(replay::write_replay(r)).replay != r) {
    fail("a replay's text reads back as the replay");
  }
  const replay::ReadReplay coded = replay::decode_replay_code(replay::encode_replay_code(r));
  if (!coded.error.empty() || coded.replay.keys.size() != r.keys.size()) {
    fail("a replay's code reads back with every key");
  }
  for (std::size_t i = 0; i < r.keys.size(); ++i) {
    if (coded.replay.keys[i].byte != r.keys[i].byte) fail("a replay's code keeps every byte");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(replay::read_replay(text));
  check(replay::decode_replay_code(text));
  return 0;
}
