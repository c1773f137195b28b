#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class SpriteRenderer;
class Transform;
}  // namespace pf

namespace pf::merge {

// A self-running effect: waves of coloured copies of a sprite grow and fade while one part
// swells and shrinks; the whole object goes after destructionTime.
class ExplosionEffect : public Cloneable<ExplosionEffect> {
public:
    int duplicateXTimes = 5;
    float duplicateEachXSeconds = 0.2f;
    float secondsToCompleteScale = 0.65f;
    float secondsToCompleteEnlarge = 0.5f;
    float destructionTime = 3;
    Ref<SpriteRenderer> spriteToDuplicate;
    Ref<Transform> tileToEnlarge;
    std::vector<Color> WaveColorList;

    int spritesGenerated = 0;
    Color alphaColor{};
    Vector3 targetscale{};
    int colorIndex = 0;

    void Start() override;

private:
    Routine Enlarge();
    Routine Waves(std::vector<Ref<SpriteRenderer>> copies);
    Routine Wave(Ref<SpriteRenderer> copy);
};

}  // namespace pf::merge
