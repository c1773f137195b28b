#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf

namespace pf::hub {

// The one stack of open dialogs of the hub scene. Each dialog is shown inside a dimming mask of
// its own, made from `m_mask` under the dialog layer `m_parent`; the mask takes every press, so
// nothing below an open dialog can be pressed. Closing pops the top dialog only.
class DialogManager : public Component {
public:
    static inline Ref<DialogManager> instance;
    static void ResetStatics() { instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    static constexpr float START_SCALE = 0.5f;
    static constexpr float OVER_SCALE = 1.1f;
    static constexpr float GROW_SECONDS = 0.2f;
    static constexpr float SETTLE_SECONDS = 0.1f;

    struct Entry {
        Ref<GameObject> parent;  // the dimming mask made for the dialog
        Ref<GameObject> child;   // the dialog
        bool isIgnoreBack = false;
        Sequence popIn;
    };

    // The mask template (kept inactive; each dialog gets a copy) and the layer for dialogs.
    Ref<GameObject> m_mask;
    Ref<Transform> m_parent;

    void Awake() override;
    void OnDestroy() override;

    // Shows `obj` on top of the open dialogs, popping it in. A null object, one already open,
    // or one that cannot go inside a mask (an object holding the dialog layer) is refused with a
    // warning and leaves the stack as it was.
    void show(GameObject* obj, bool isIgnoreBack);
    // Closes the top dialog (its mask and the dialog with it) and then runs `callfunc`; with no
    // dialog open nothing happens and `callfunc` does not run.
    void Close(std::function<void()> callfunc = {});
    bool IsShow() const { return !stack_.empty(); }
    // Whether the top dialog ignores the back key; false with none open.
    bool isIgnoreBack() const { return !stack_.empty() && stack_.back().isIgnoreBack; }

    // The open dialogs, bottom first.
    const std::vector<Entry>& entries() const { return stack_; }

private:
    bool HoldsOpenDialog(const GameObject& obj) const;

    std::vector<Entry> stack_;
};

// Builds the dialog layer over the whole of `canvas` (above what the canvas holds so far), its
// mask template (a dim full-screen panel) and the manager on the layer.
DialogManager* AddDialogManager(Transform* canvas);

}  // namespace pf::hub
