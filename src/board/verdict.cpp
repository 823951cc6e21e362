#include "board/rules.h"

namespace torikago::board {

int free_birds(const Board& b) {
  int free = 0;
  for (int k = 2; k < b.tama; ++k) free += b.fg[k] == kFree ? 1 : 0;
  return free;
}

int hantei(const Board& b, const Catalogue& c) {
  // Only birds count; the persons' fg entries are never set.
  for (int k = 2; k < b.tama; ++k) {
    if (b.fg[k] == kFree) return 0;
  }
  return c.mokuhyo[b.men] >= b.st ? 2 : 1;
}

}  // namespace torikago::board
