#pragma once

namespace pf {
class Engine;
}

namespace pf::merge {

// Template names the board instantiates by path.
namespace templates {
inline constexpr const char* kDice = "Dice";
inline constexpr const char* kParticle = "Particle";
inline constexpr const char* kExplosion = "Explosion";
inline constexpr const char* kBombIcon = "f8";
inline constexpr const char* kHammerHit = "effe";
}  // namespace templates

// Registers the board's templates: the die "Dice" (base sprite, one child before the value
// graphic), the value graphics "q0".."q6" (sprite, mesh order and a skeleton with "HC", "H",
// "V", "idle" and "cz-wait"), the bomb icon "f8" ("click"), the hammer's hit "effe", the puff
// "Particle" and the bomb's "Explosion" ("explode", with its wave effect). Needs the sprites
// of RegisterMergeLook.
void RegisterMergeTemplates(Engine& engine);

}  // namespace pf::merge
