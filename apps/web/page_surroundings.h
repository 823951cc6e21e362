#pragma once
// What the game asks of the page beside the machine: the words its live region says for a
// screen reader, the hints' helpers' answers coming in, and the plays kept (none while a
// replay is watched).

#include <functional>
#include <string_view>
#include <utility>

#include "game/surroundings.h"
#include "host/web/web_host.h"

namespace torikago::apps {

class PageSurroundings final : public game::Surroundings {
 public:
  explicit PageSurroundings(host::WebHost& host) : host_(host) {}

  // Every play that ends is handed to `keep` from now on.
  void keep_plays(std::function<void(const game::FinishedPlay&)> keep) { keep_ = std::move(keep); }

  void play_finished(const game::FinishedPlay& play) override {
    if (keep_) keep_(play);
  }
  bool keeps_plays() const override { return static_cast<bool>(keep_); }
  void spoken(std::string_view utf8) override { host_.spoken(utf8); }
  void rows_spoken(int first, int last, std::string_view utf8) override {
    host_.rows_spoken(first, last, utf8);
  }
  void board_spoken(std::string_view utf8) override { host_.board_spoken(utf8); }
  bool take_answer_in() override { return host_.take_answer_in(); }

 private:
  host::WebHost& host_;
  std::function<void(const game::FinishedPlay&)> keep_;
};

}  // namespace torikago::apps
