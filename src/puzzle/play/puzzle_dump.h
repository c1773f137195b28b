#pragma once

#include <nlohmann/json.hpp>

namespace pf::puzzle {

class GameController;

// The puzzle's `dump` section: level, counters, hint state, the board in the level notation and
// where each block object is on screen.
nlohmann::json PuzzleDump(const GameController& controller);

}  // namespace pf::puzzle
