#pragma once

#include "platform/core/component.h"

namespace pf::ui {

// Fades, disables or makes click-through a whole subtree of the interface at once. Groups nest:
// alphas multiply, and a subtree is interactable or hit only when every group above allows it.
class CanvasGroup final : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace pf::ui
