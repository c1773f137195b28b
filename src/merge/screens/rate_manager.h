/*
 * Holds the rating page addresses and shares them through a static instance; the settings panel
 * reads iOSAppStoreUrl from it directly.
 */
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// The app's rating page.
class RateManager : public Component {
public:
    static inline Ref<RateManager> instance;

    std::string androidAppStoreUrl;
    std::string iOSAppStoreUrl;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        // If a newer component has already registered, destroying this one must leave that
        // reference alone.
        if (instance.get() == this) instance.reset();
    }

    void rateGame();
};

}  // namespace pf::merge
