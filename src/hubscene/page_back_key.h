#pragma once

#include <functional>

#include "platform/core/component.h"

namespace pf::hub {

// The back key on a hub page: it closes the top dialog when one is open, else runs the page's
// action (by default back to the game list).
class PageBackKey : public Component {
public:
    std::function<void()> action;

    void Update() override;
};

}  // namespace pf::hub
