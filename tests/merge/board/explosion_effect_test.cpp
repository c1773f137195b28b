// The explosion's wave effect runs by itself once created and goes after its time.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/explosion_effect.h"
#include "merge/look/merge_look.h"
#include "merge/look/merge_templates.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {
namespace {

TEST(ExplosionEffect, WavesOfColouredCopiesGrowWhileOnePartSwellsAndTheWholeEffectGoes) {
    BoardSession s;
    GameObject* effect = s.engine().InstantiateTemplate(templates::kExplosion, nullptr);
    Ref<GameObject> ref = effect;
    auto* component = effect->GetComponent<ExplosionEffect>();
    ASSERT_NE(component, nullptr);
    component->WaveColorList = {Color::Hex(0xff0000), Color::Hex(0x00ff00)};
    Ref<Transform> flash = component->tileToEnlarge;
    const Vector3 full = flash->localScale();
    s.Frames(1);
    std::vector<SpriteRenderer*> copies;
    for (SpriteRenderer* r : effect->GetComponentsInChildren<SpriteRenderer>()) {
        if (r->gameObject()->name.find("Wave") != std::string::npos &&
            r != component->spriteToDuplicate.get()) {
            copies.push_back(r);
        }
    }
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(component->spritesGenerated, 5);
    EXPECT_FALSE(component->spriteToDuplicate->gameObject()->activeSelf()) << "the source hides";
    // Colours taken in turn from the list, wrapping after the last.
    EXPECT_EQ(copies[2]->color().r, 1.0f);
    EXPECT_EQ(copies[3]->color().g, 1.0f);
    EXPECT_LT(flash->localScale().x, full.x) << "the part grows from nothing";
    s.Frames(20);  // 1/3 s: past the swell's top at 0.25 s
    EXPECT_LT(flash->localScale().x, full.x);
    s.Frames(20);
    EXPECT_FALSE(flash) << "the part goes after its swell";
    s.Frames(60);  // well past the last wave
    for (SpriteRenderer* copy : copies) EXPECT_FALSE(copy->gameObject()->activeSelf());
    ASSERT_TRUE(ref);
    s.Frames(100);  // past three seconds in all
    EXPECT_FALSE(ref) << "the effect destroys itself";
}

}  // namespace
}  // namespace pf::merge
