/*
 * Holds outside links for other panels to read through a static instance; the settings panel opens
 * contactUsURL from here.
 */
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// Social and contact links.
class SocialNetworksManager : public Component {
public:
    static inline Ref<SocialNetworksManager> instance;

    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string contactUsURL;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the reference only while it is still this component's own, so a successor stays
        // registered.
        if (instance.get() == this) instance.reset();
    }
};

}  // namespace pf::merge
