/*
 * Plays a short effect from tinted, growing copies of one sprite. Start builds every copy up
 * front, then hands them to Waves, which launches one Wave per copy at a fixed interval while
 * Enlarge animates a separate part. Start fills alphaColor and targetscale first, as the waves
 * read them.
 */
#include "merge/board/explosion_effect.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {

void ExplosionEffect::Start() {
    SpriteRenderer* source = spriteToDuplicate.get();
    std::vector<Ref<SpriteRenderer>> copies;
    if (source != nullptr) {
        alphaColor = source->color();
        alphaColor.a = 0.5f;
        targetscale = source->transform()->localScale();
        for (int i = 0; i < duplicateXTimes; ++i) {
            GameObject* copy = Instantiate(source->gameObject(), transform());
            copy->transform()->SetPosition(source->transform()->position());
            copy->transform()->SetEulerAngles(source->transform()->eulerAngles());
            auto* sprite = copy->GetComponent<SpriteRenderer>();
            if (!WaveColorList.empty()) {
                // Wraps round the list: with three colours, five copies take indexes 0, 1, 2, 0,
                // 1.
                if (colorIndex >= static_cast<int>(WaveColorList.size())) colorIndex = 0;
                sprite->SetColor(WaveColorList[static_cast<size_t>(colorIndex)]);
                ++colorIndex;
            }
            // Zero scale keeps a copy from showing until its own Wave grows it.
            copy->transform()->SetLocalScale(Vector3::zero());
            copies.emplace_back(sprite);
            ++spritesGenerated;
        }
        source->gameObject()->SetActive(false);
    }
    StartCoroutine(Enlarge());
    StartCoroutine(Waves(std::move(copies)));
    // With the defaults the fifth wave starts at about 0.8 s and ends at about 1.45 s, inside the
    // 3 s lifetime.
    Destroy(gameObject(), destructionTime);
}

Routine ExplosionEffect::Enlarge() {
    Ref<Transform> part = tileToEnlarge;
    if (!part) co_return;
    const Vector3 full = part->localScale();
    const float half = secondsToCompleteEnlarge / 2;
    // Pass 0 grows the part from nothing to its full scale and pass 1 shrinks it back, 0.25 s each
    // by default.
    for (int pass = 0; pass < 2; ++pass) {
        float elapsed = 0;
        while (elapsed < half) {
            elapsed += Time::deltaTime();
            const float t = half > 0 ? Clamp01(elapsed / half) : 1.0f;
            if (!part) co_return;
            part->SetLocalScale(pass == 0 ? full * t : full * (1 - t));
            co_await NextFrame{};
        }
    }
    if (part) Destroy(part->gameObject());
}

Routine ExplosionEffect::Waves(std::vector<Ref<SpriteRenderer>> copies) {
    for (Ref<SpriteRenderer>& copy : copies) {
        StartCoroutine(Wave(copy));
        co_await WaitForSeconds{duplicateEachXSeconds};
    }
}

Routine ExplosionEffect::Wave(Ref<SpriteRenderer> copy) {
    float elapsed = 0;
    while (elapsed < secondsToCompleteScale) {
        elapsed += Time::deltaTime();
        const float t = Clamp01(elapsed / secondsToCompleteScale);
        // Fetched again each frame, since the copy may be destroyed while the coroutine is
        // suspended.
        SpriteRenderer* sprite = copy.get();
        if (sprite == nullptr) co_return;
        sprite->transform()->SetLocalScale(targetscale * t);
        // Blends from the colour already reached, so the change runs ahead of t and lands on
        // alphaColor at t = 1.
        sprite->SetColor(Color::Lerp(sprite->color(), alphaColor, t));
        co_await NextFrame{};
    }
    if (SpriteRenderer* sprite = copy.get()) sprite->gameObject()->SetActive(false);
}

}  // namespace pf::merge
