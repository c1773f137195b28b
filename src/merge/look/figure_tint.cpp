/*
 * Copies a skeleton's colour onto an interface image once per LateUpdate; AddFigure creates the
 * pair and links them.
 */
#include "merge/look/figure_tint.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace pf::merge {

void FigureTint::LateUpdate() {
    SkeletonAnimation* f = figure.get();
    ui::Image* i = image.get();
    if (f == nullptr || i == nullptr) return;
    const Color t = f->color();
    // Multiplies the stored base, not the image's current colour, or a fade would compound: base
    // alpha 0.8 under tint 0.5 stays 0.4 however many frames pass.
    i->SetColor({base.r * t.r, base.g * t.g, base.b * t.b, base.a * t.a});
}

SkeletonAnimation* AddFigure(GameObject* object,
                             std::initializer_list<std::pair<const char*, float>> clips) {
    auto* figure = object->AddComponent<SkeletonAnimation>();
    for (const auto& [name, seconds] : clips) figure->SetAnimationDuration(name, seconds);
    if (auto* image = object->GetComponent<ui::Image>()) {
        auto* tint = object->AddComponent<FigureTint>();
        tint->figure = figure;
        tint->image = image;
        // Taken once here, so a colour set later on the image itself is overwritten by the next
        // LateUpdate.
        tint->base = image->color();
    }
    return figure;
}

}  // namespace pf::merge
