/*
 * Blinks a sprite from a coroutine that Start launches once and that has no end of its own.
 */
#include "merge/screens/ui_light_repeat.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {

void UILightRepeat::Start() {
    if (!image) image = gameObject()->GetComponent<SpriteRenderer>();
    StartCoroutine(Blink());
}

Routine UILightRepeat::Blink() {
    if (SpriteRenderer* s = image.get()) s->SetEnabled(false);
    co_await WaitForSeconds{delayStart};
    while (true) {
        // The reference is read again after each wait; if the sprite has gone, the timing simply
        // runs on.
        if (SpriteRenderer* s = image.get()) s->SetEnabled(true);
        co_await WaitForSeconds{liveTime};
        if (SpriteRenderer* s = image.get()) s->SetEnabled(false);
        co_await WaitForSeconds{delayLoop};
    }
}

}  // namespace pf::merge
