#pragma once
// A BoardView that writes down every request, in order, as readable text.

#include <string>
#include <vector>

#include "board/board_view.h"

namespace torikago::board::testing {

class RecordingView final : public BoardView {
 public:
  std::vector<std::string> calls;
  std::vector<Movers> movers;  // a copy of each mover list handed to animate

  void banlocate(int x, int y, int ch) override {
    calls.push_back("cell(" + std::to_string(x) + "," + std::to_string(y) + ",'" +
                    static_cast<char>(ch) + "')");
  }
  void bbanlocate(int x, int y, int ch, int hoko) override {
    calls.push_back(piece(x, y, static_cast<char>(ch), hoko));
  }
  void animate(const Movers& m, int tama, int direction) override {
    movers.push_back(m);
    calls.push_back("animate(" + std::to_string(m.ugo) + "," + std::to_string(tama) + "," +
                    std::to_string(direction) + ")");
  }
  void help_column(int men) override { calls.push_back("help(" + std::to_string(men) + ")"); }

  // The text of a piece request, for building expectations.
  static std::string piece(int x, int y, char ch, int hoko) {
    return "piece(" + std::to_string(x) + "," + std::to_string(y) + ",'" + ch + "'," +
           std::to_string(hoko) + ")";
  }
  void clear() {
    calls.clear();
    movers.clear();
  }
};

}  // namespace torikago::board::testing
