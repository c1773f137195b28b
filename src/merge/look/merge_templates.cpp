/*
 * Registers factories that build the board's objects in code. Each call creates a fresh object
 * under the given parent, then attaches its sprites, sorting orders, clip lengths and effect
 * references. A value graphic takes its name and scale from GraphicForValue, and the same name
 * serves as both template and sprite name. The sorting orders used here form one stack, from the
 * die's glow at 0 up to the hammer's hit at 6, so a new order has to be chosen against the others.
 */
#include "merge/look/merge_templates.h"

#include <string>

#include "merge/board/dice.h"
#include "merge/board/explosion_effect.h"
#include "merge/look/merge_look.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {
namespace {

SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, float size,
                          int order = 1) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = {size, size};
    renderer->sortingOrder = order;
    return renderer;
}

// The counterpart of AddFigure for world objects: they draw through sprite renderers, not
// interface images, so no FigureTint is added.
SkeletonAnimation* AddSkeleton(GameObject* object,
                               std::initializer_list<std::pair<const char*, float>> clips) {
    auto* skeleton = object->AddComponent<SkeletonAnimation>();
    for (const auto& [name, seconds] : clips) skeleton->SetAnimationDuration(name, seconds);
    return skeleton;
}

GameObject* ValueGraphic(Engine& engine, Transform* parent, const std::string& name, float scale) {
    GameObject* item = engine.CreateObject(name, parent);
    item->AddComponent<MeshRenderer>()->sortingOrder = 1;
    // The die places its graphic 0.25 world units below its centre; the face sits that much
    // higher in the graphic so it covers the die. At the table's scale (about 0.5) the face
    // spans about 0.8 world units.
    GameObject* face = engine.CreateObject("Face", item->transform());
    // Dividing by the scale cancels the scaling applied to the whole graphic. At 0.5 the offset is
    // 0.5 and the size 1.6, which come out as 0.25 and 0.8 world units. The scale must not be
    // zero.
    face->transform()->SetLocalPosition({0, 0.25f / scale, 0});
    AddSprite(face, name, 0.8f / scale);
    // The skeleton sits on the parent item, not on the face, which follows as its child.
    AddSkeleton(item,
                {{"HC", 0.3f}, {"H", 0.25f}, {"V", 0.25f}, {"idle", 1.0f}, {"cz-wait", 0.6f}});
    return item;
}

GameObject* Die(Engine& engine, Transform* parent) {
    GameObject* root = engine.CreateObject(templates::kDice, parent);
    root->tag = "None";
    auto* dice = root->AddComponent<Dice>();
    // The die's own sprite is the shadow; the coloured face belongs to the separate value graphic.
    dice->sprite = AddSprite(root, sprites::kDiceShadow, 0.86f, 1);
    // Child 0; the value graphic becomes child 1.
    GameObject* glow = engine.CreateObject("Glow", root->transform());
    // Order 0 keeps the glow beneath the shadow and the face, both at 1. It starts hidden.
    AddSprite(glow, "glow", 1.1f, 0)->SetColor(Color::Hex(0xffffff, 0.35f));
    glow->SetActive(false);
    return root;
}

GameObject* Explosion(Engine& engine, Transform* parent) {
    GameObject* root = engine.CreateObject(templates::kExplosion, parent);
    AddSkeleton(root, {{"explode", 0.6f}});
    GameObject* wave = engine.CreateObject("Wave", root->transform());
    SpriteRenderer* waveSprite = AddSprite(wave, sprites::kWave, 1.4f, 4);
    GameObject* flash = engine.CreateObject("Flash", root->transform());
    AddSprite(flash, sprites::kExplosion, 1.2f, 5);
    // The effect comes last because it points at objects built above: the wave's renderer to
    // duplicate and the flash's transform to enlarge. The flash sorts one above the wave.
    auto* effect = root->AddComponent<ExplosionEffect>();
    effect->spriteToDuplicate = waveSprite;
    effect->tileToEnlarge = flash->transform();
    effect->WaveColorList = {look::kAccent, look::kGold, look::kDanger};
    return root;
}

}  // namespace

void RegisterMergeTemplates(Engine& engine) {
    engine.RegisterTemplate(templates::kDice, Die);
    for (int value = 1; value <= 7; ++value) {
        const DiceGraphic graphic = GraphicForValue(value);
        const std::string name = graphic.name;
        // Name and scale are captured by value because the factory runs long after this loop's
        // locals are gone.
        engine.RegisterTemplate(name, [name, scale = graphic.scale](Engine& e, Transform* parent) {
            return ValueGraphic(e, parent, name, scale);
        });
    }
    engine.RegisterTemplate(templates::kBombIcon, [](Engine& e, Transform* parent) {
        GameObject* icon = e.CreateObject(templates::kBombIcon, parent);
        AddSprite(icon, templates::kBombIcon, 1.2f, 5);
        // The mesh order matches the sprite's 5, which puts the icon above the dice at 1 and below
        // the hammer's hit at 6.
        icon->AddComponent<MeshRenderer>()->sortingOrder = 5;
        AddSkeleton(icon, {{"click", 0.3f}});
        return icon;
    });
    engine.RegisterTemplate(templates::kHammerHit, [](Engine& e, Transform* parent) {
        GameObject* hit = e.CreateObject(templates::kHammerHit, parent);
        AddSprite(hit, templates::kHammerHit, 0.5f, 6);
        return hit;
    });
    engine.RegisterTemplate(templates::kParticle, [](Engine& e, Transform* parent) {
        GameObject* puff = e.CreateObject(templates::kParticle, parent);
        AddSprite(puff, sprites::kParticle, 0.7f, 4)->SetColor(Color::Hex(0xffffff, 0.6f));
        return puff;
    });
    engine.RegisterTemplate(templates::kExplosion, Explosion);
}

}  // namespace pf::merge
