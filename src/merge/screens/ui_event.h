/*
 * Declares a component with no state beyond the static `instance`; OpenStore, OpenSetting and
 * CloseSetting pass the call on, while the operations with an empty body accept a button's call
 * and do nothing.
 */
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// A relay whose operations scene buttons call.
class UIEvent : public Component {
public:
    static inline Ref<UIEvent> instance;

    void Start() override;
    void OnDestroy() override;

    void OpenStore();
    void OpenSetting();
    void CloseSetting();
    void OnClickPlayGame() {}
    void CloseStore() {}
    void OpenLeaderboard() {}
    void LinkWeb(const std::string& /*url*/) {}
    void LoginFacebook() {}
    void PlayAds() {}
    void OnPause() {}
    void InPause() {}
    void OpenAccountUI() {}
    void CloseAccountUI() {}
    void TestButton() {}
};

}  // namespace pf::merge
