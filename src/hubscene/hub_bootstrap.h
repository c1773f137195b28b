#pragma once

#include "platform/core/component.h"

namespace pf::hub {

// The hub scene's first object: it starts the hub's services in their order when it is made
// (design tables, the profile, the day timer, the video gate, the reward stores) and drives the
// day timer every frame.
class HubBootstrap : public Component {
public:
    void Awake() override;
    void Update() override;
};

}  // namespace pf::hub
