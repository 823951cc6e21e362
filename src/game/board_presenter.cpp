#include "game/board_presenter.h"

#include "draw/cells.h"
#include "draw/move_animation.h"
#include "draw/texts.h"

namespace torikago::game {

void BoardPresenter::banlocate(int x, int y, int ch) {
  draw::banlocate(device_, pictures_, x, y, ch);
}

void BoardPresenter::bbanlocate(int x, int y, int ch, int hoko) {
  draw::bbanlocate(device_, pictures_, x * draw::kCell, y * draw::kCell, ch, hoko);
}

void BoardPresenter::animate(const board::Movers& movers, int tama, int direction) {
  draw::animate_movers(device_, pictures_, movers, tama, direction);
}

void BoardPresenter::help_column(int men) {
  using draw::Text;
  pc98::Machine& m = device_.machine();
  const draw::Lang lang = options_.lang;
  for (Text t : {Text::kKeypadHelp, Text::kBackHelp, Text::kRestartHelp, Text::kMenuHelp,
                 Text::kLimitHelp}) {
    draw::say_at(m, lang, t);
  }
  draw::say_at(m, lang, Text::kStageNumber, men);
  if (options_.target) draw::say_at(m, lang, Text::kTargetHelp, catalogue_.mokuhyo[men]);
}

}  // namespace torikago::game
