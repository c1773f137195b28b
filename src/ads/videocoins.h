#pragma once

#include "platform/core/component.h"

namespace pf::ads {

// A watch-a-video button worth 100 diamonds, and the payments of that video and of the welcome
// bonus, which the advertising manager makes without a button at hand.
class videocoins : public Component {
public:
    // Button action: a rewarded video that pays 100 diamonds.
    void watchtocoins();

    // The video's reward: 100 diamonds, and the pending reward cleared.
    static void addcoins();
    // The welcome bonus carried into the main scene: 100 diamonds, and the bonus cleared.
    static void addcoins100();
};

}  // namespace pf::ads
