/*
 * Keeps a stack of modal dialogs, each moved into its own copy of a mask template. Opening first
 * checks everything that could fail, then builds the mask, starts the pop-in and pushes an entry,
 * so a refusal leaves the stack untouched. Closing takes the entry off before it destroys the mask
 * and calls back. AddDialogManager supplies the layer and template that opening depends on.
 */
#include "hub/ui/dialog_manager.h"

#include <algorithm>
#include <utility>

#include "hub/state/audio_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {

void DialogManager::Awake() {
    // The first manager keeps the slot; a later one does not take it over.
    if (!instance) instance = this;
}

void DialogManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool DialogManager::HoldsOpenDialog(const GameObject& obj) const {
    // Moving an open dialog, or an object holding one, into a new mask would leave two entries
    // sharing one dialog, or close one dialog with another.
    return std::any_of(stack_.begin(), stack_.end(), [&obj](const Entry& e) {
        const GameObject* mask = e.parent.get();
        const GameObject* dialog = e.child.get();
        return (mask != nullptr && mask->transform()->IsChildOf(obj.transform())) ||
               (dialog != nullptr && dialog->transform()->IsChildOf(obj.transform()));
    });
}

void DialogManager::show(GameObject* obj, bool isIgnoreBack) {
    if (obj == nullptr || obj->destroyPending()) {
        Log::Warning("DialogManager: no dialog to show");
        return;
    }
    if (HoldsOpenDialog(*obj)) {
        Log::Warning("DialogManager: '" + obj->name + "' is already open");
        return;
    }
    GameObject* maskTemplate = m_mask.get();
    Transform* layer = m_parent.get();
    if (maskTemplate == nullptr || layer == nullptr) {
        Log::Warning("DialogManager: no mask or dialog layer for '" + obj->name + "'");
        return;
    }
    // Moving such an object into the mask would put the layer, or the template, inside one of its
    // own dialogs.
    if (layer->IsChildOf(obj->transform()) ||
        maskTemplate->transform()->IsChildOf(obj->transform())) {
        Log::Warning("DialogManager: '" + obj->name + "' holds the dialog layer");
        return;
    }
    GameObject* mask = Instantiate(maskTemplate, layer);
    mask->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetParent(mask->transform(), false);
    if (obj->transform()->parent() != mask->transform()) {
        // The transform refused the move (the dialog is being torn down).
        Log::Warning("DialogManager: '" + obj->name + "' cannot be shown as a dialog");
        // Nothing has been pushed yet, so removing the mask undoes the whole attempt.
        DestroyImmediate(mask);
        return;
    }
    // The copy comes from an inactive template, so it has to be switched on, here only once the
    // dialog is inside it.
    mask->SetActive(true);

    Transform* dialog = obj->transform();
    // A tween still running on this dialog would compete with the pop-in for its scale.
    DOKill(dialog);
    dialog->SetLocalScale({START_SCALE, START_SCALE, 1});
    // The scale starts at 0.5, overshoots to 1.1 in 0.2 seconds and settles at 1.0 in another 0.1.
    const Sequence popIn =
        DOTween::Sequence()
            .Append(DOScale(dialog, OVER_SCALE, GROW_SECONDS).SetEase(Ease::InOutBack))
            .Append(DOScale(dialog, 1.0f, SETTLE_SECONDS).SetEase(Ease::InOutBack));
    stack_.push_back({mask, obj, isIgnoreBack, popIn});
    AudioManager::GetInstance().PlayEffect("sound_eff_popup");
}

void DialogManager::Close(std::function<void()> callfunc) {
    if (stack_.empty()) return;
    // The entry leaves the stack before anything else happens, so a callback that shows or closes
    // a dialog works on the stack as it is after this close.
    const Entry top = std::move(stack_.back());
    stack_.pop_back();
    // The animation is stopped before its target is destroyed along with the mask.
    top.popIn.Kill();
    DOKill(top.child.get());
    Destroy(top.parent.get());
    if (callfunc) callfunc();
}

DialogManager* AddDialogManager(Transform* canvas) {
    GameObject* layer = ui::AddElement(canvas, "dialogs", ui::Layout::Stretch());
    GameObject* mask =
        ui::AddPanel(layer->transform(), "mask", ui::Layout::Stretch(), Color{0, 0, 0, 0.6f});
    mask->SetActive(false);
    return layer->AddComponent<DialogManager>([&](DialogManager& manager) {
        manager.m_mask = mask;
        manager.m_parent = layer->transform();
    });
}

}  // namespace pf::hub
