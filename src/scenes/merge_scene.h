#pragma once

namespace pf {

class Engine;

// "Game" (build index 3): the merge-dice board, its piece, the bomb and every panel of the game,
// with the templates and sounds they use.
void RegisterMergeScene(Engine& engine);

// The stored-settings key that, set to 1, makes the board generate only 6s and 7s.
inline constexpr const char* kMergeDebugModeKey = "merge_debugmode";

}  // namespace pf
