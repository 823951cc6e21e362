#include "game/completion.h"

#include "draw/text_output.h"
#include "game/best_moves.h"
#include "game/print_at.h"
#include "sound/fanfare.h"
#include "sound/music.h"

namespace torikago::game {

void dekita(Program& p, std::int16_t verdict) {
  pc98::Machine& m = p.m;
  const board::Board& b = p.board;
  // Both messages cover the move counter at (58, 14).
  draw::locate(m, 55, 14);
  if (verdict == 1) m.printf("もっと少ない手数でできる！");
  if (verdict == 2) {
    m.printf("やったね,上出来だ！");
    // The music falls silent before the fanfare, and the play loop must not stop it again.
    sound::music_stop(p.music);
    p.joudekiflag = 1;
    sound::fanfare(p.tone);
  }
  // A first solve counts even over the target; later ones only when they are shorter.
  std::int16_t& best = p.tesu[b.men];
  if (best == 0 || best > b.st) best = b.st;
  // The whole table goes out after every solve. If it cannot, the player is told below the
  // completion texts; the new best then lasts until the menu reads the file again.
  if (!write_best_moves(m.host().storage(), p.tesu)) {
    print_at(m, 55, 17, "記録を保存できませんでした");
  }
  print_at(m, 62, 15, "ﾒﾆｭｰに戻ります");
  print_at(m, 62, 16, "何かキーを押してね");
  m.read_key();
  draw::clear_text(m);
}

}  // namespace torikago::game
