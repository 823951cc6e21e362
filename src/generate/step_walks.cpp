/*
 * Looks a step up by its map, then plays the kept short solves on it, and only then pays for a
 * full walk.
 */
#include "generate/step_walks.h"

#include <utility>

namespace torikago::generate {

int StepWalks::fewest(const stages::Stage& next, int fewest) {
  std::string map;
  // The line ends keep apart maps that have the same cells in rows of another length.
  for (const std::string& row : next.rows) map += row + '\n';
  const auto [at, fresh] = walked_.try_emplace(std::move(map), 0);
  if (!fresh) return at->second;
  thread_local Walker walker;
  walker.load(next);
  for (auto k = shortcuts_.rbegin(); k != shortcuts_.rend(); ++k) {
    const int m = walker.solved_by(*k);
    if (m > 0 && m < fewest) return at->second = m;
  }
  Tilts solve;
  at->second = walker.fewest_moves(most_positions_, &solve);
  if (at->second > 0 && at->second < fewest) {
    if (shortcuts_.size() == kShortcuts) shortcuts_.erase(shortcuts_.begin());
    shortcuts_.push_back(std::move(solve));
  }
  return at->second;
}

}  // namespace torikago::generate
