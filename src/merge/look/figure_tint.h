#pragma once

#include <initializer_list>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pf::ui {
class Image;
}

namespace pf::merge {

// The interface draws images, not skeletons: an animated figure on an interface image shows
// the skeleton's tint (which the bomb's drag and the hammer fade) through the image's colour.
class FigureTint : public Component {
public:
    Ref<SkeletonAnimation> figure;
    Ref<ui::Image> image;
    Color base = Color::White();

    void LateUpdate() override;
};

// Gives `object` a skeleton with these clips (name, seconds); on an interface image, a tint
// that shows the skeleton's colour through it.
SkeletonAnimation* AddFigure(GameObject* object,
                             std::initializer_list<std::pair<const char*, float>> clips);

}  // namespace pf::merge
