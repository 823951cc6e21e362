#pragma once
// The languages the game's texts come in; Japanese, the original's, is the default.

namespace torikago::draw {

enum class Lang { ja, en };

}  // namespace torikago::draw
