#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class SpriteRenderer;
}

namespace pf::merge {

// A blinking sprite: hidden for delayStart, then shown for liveTime and hidden for delayLoop.
class UILightRepeat : public Component {
public:
    float delayStart = 0;
    float delayLoop = 1;
    float liveTime = 1;
    Ref<SpriteRenderer> image;

    void Start() override;

private:
    Routine Blink();
};

}  // namespace pf::merge
