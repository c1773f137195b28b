#pragma once

namespace pf {
class Engine;
}

namespace pf::game1 {

// Registers mini-game 1's board ("Prefabs/G001"), its cell ("Prefabs/G00101") and its result
// dialog ("Prefabs/G00102") with the engine, the props' pictures, and the ways of the finish
// dialog and the advertising manager into the game (its lives refill, its result, the video of
// prop 1).
void RegisterGame1Templates(Engine& engine);

}  // namespace pf::game1
