/*
 * Declares a panel component that other code reaches through the static `instance`; that reference
 * can be empty, so UIEvent::OpenStore tests it first and does nothing when there is no panel.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::merge {

class PanelAnimation;

// The store panel.
class Store : public Component {
public:
    static inline Ref<Store> instance;

    Ref<ui::Image> coinsImage;
    Ref<ui::Text> loginOrInvite;
    Ref<ui::Text> storeText;
    bool state = false;
    Ref<GameObject> invite;
    Ref<PanelAnimation> clips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenStore();
    void CloseStore();
    void LoginOrInvite() {}
    bool shown() const;
};

}  // namespace pf::merge
