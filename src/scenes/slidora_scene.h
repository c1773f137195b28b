#pragma once

namespace pf {

class Engine;

// "Slidora" (build index 5): the puzzle board of the chosen difficulty with its blocks, the hint
// ghost and arrow, the six sprite buttons, the level and move labels, the level-clear banner and
// the solving overlay.
void RegisterSlidoraScene(Engine& engine);

inline constexpr int kSlidoraBuildIndex = 5;

}  // namespace pf
