/*
 * Blocks the scene behind a pop-up by walking the object tree from the engine's roots and
 * switching box colliders, off on enable and on again on disable. The backdrop is moved rather
 * than deactivated.
 */
#include "puzzle/play/pop_up.h"

#include <functional>

#include "platform/core/collider.h"
#include "platform/core/engine.h"

namespace pf::puzzle {

void PopUp::OnEnable() {
    if (GameObject* backdrop = TransBG.get()) backdrop->transform()->SetPosition(kShownBackdrop);
    SetColliders(false);
}

void PopUp::OnDisable() {
    if (GameObject* backdrop = TransBG.get()) backdrop->transform()->SetPosition(kHiddenBackdrop);
    SetColliders(true);
}

void PopUp::SetColliders(bool enabled) {
    const std::function<void(Transform*)> visit = [&](Transform* t) {
        GameObject* object = t->gameObject();
        // An inactive object ends the walk for its whole subtree.
        if (!object->activeSelf()) return;
        for (BoxCollider2D* collider : object->GetComponents<BoxCollider2D>()) {
            collider->SetEnabled(enabled);
        }
        for (Transform* child : t->children()) visit(child);
    };
    for (GameObject* root : gameObject()->engine().roots()) visit(root->transform());
}

}  // namespace pf::puzzle
