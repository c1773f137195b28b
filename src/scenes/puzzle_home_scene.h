#pragma once

namespace pf {

class Engine;

// "PuzzleHome" (build index 6): the puzzle's home screen, three buttons that choose the
// difficulty and open "Slidora".
void RegisterPuzzleHomeScene(Engine& engine);

inline constexpr int kPuzzleHomeBuildIndex = 6;

}  // namespace pf
