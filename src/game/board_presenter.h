#pragma once
// The board engine's view on the real screen: cells and pieces in pixels through the
// drawing layer, slides paced by the chosen speed, the help column on the console.

#include "board/board_view.h"
#include "board/catalogue.h"
#include "draw/display_device.h"
#include "draw/pictures.h"
#include "draw/texts.h"
#include "game/options.h"

namespace torikago::game {

class BoardPresenter final : public board::BoardView {
 public:
  BoardPresenter(draw::DisplayDevice& device, const draw::Pictures& pictures,
                 const board::Catalogue& catalogue, const Options& options,
                 const draw::Texts& texts)
      : device_(device),
        pictures_(pictures),
        catalogue_(catalogue),
        options_(options),
        texts_(texts) {}

  void banlocate(int x, int y, int ch) override;
  void bbanlocate(int x, int y, int ch, int hoko) override;
  void animate(const board::Movers& movers, int tama, int direction) override;
  void help_column(int men) override;

 private:
  draw::DisplayDevice& device_;
  const draw::Pictures& pictures_;
  const board::Catalogue& catalogue_;
  const Options& options_;
  const draw::Texts& texts_;
};

}  // namespace torikago::game
