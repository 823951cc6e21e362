#include "game/board_presenter.h"

#include "draw/cells.h"
#include "draw/move_animation.h"
#include "draw/texts.h"

namespace torikago::game {

namespace {

// A move's animation - its facing redraws, the slide and the catch - costs `speed` times
// less; the board's set-up keeps its cost (a take-back's pieces, drawn by the same
// routine as a move's, come faster too).
class Faster {
 public:
  Faster(draw::DisplayDevice& d, int speed) : d_(d), before_(d.cost_divisor()) {
    d.set_cost_divisor(speed);
  }
  ~Faster() { d_.set_cost_divisor(before_); }
  Faster(const Faster&) = delete;
  Faster& operator=(const Faster&) = delete;

 private:
  draw::DisplayDevice& d_;
  int before_;
};

}  // namespace

void BoardPresenter::banlocate(int x, int y, int ch) {
  // A caught bird is drawn only by the catch at the end of a move.
  Faster faster(device_, ch == '@' ? options_.speed : 1);
  draw::banlocate(device_, pictures_, x, y, ch);
}

void BoardPresenter::bbanlocate(int x, int y, int ch, int hoko) {
  Faster faster(device_, options_.speed);
  draw::bbanlocate(device_, pictures_, x * draw::kCell, y * draw::kCell, ch, hoko);
}

void BoardPresenter::animate(const board::Movers& movers, int tama, int direction) {
  draw::animate_movers(device_, pictures_, movers, tama, direction, options_.speed);
}

void BoardPresenter::help_column(int men) {
  using draw::Text;
  texts_.say_at<Text::kKeypadHelp>();
  texts_.say_at<Text::kBackHelp>();
  texts_.say_at<Text::kRestartHelp>();
  texts_.say_at<Text::kMenuHelp>();
  texts_.say_at<Text::kLimitHelp>();
  texts_.say_at<Text::kStageNumber>(men);
  if (options_.target) texts_.say_at<Text::kTargetHelp>(catalogue_.mokuhyo[men]);
}

}  // namespace torikago::game
