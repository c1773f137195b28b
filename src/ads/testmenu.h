#pragma once

#include "platform/core/component.h"

namespace pf::ads {

// A developer's test screen: shows the banner when it starts, and its buttons ask the
// advertising manager for each kind of advertisement it serves.
class testmenu : public Component {
public:
    void Start() override;

    void Showmainad();
    void showrewardad();
    void showrewardinterstitialad();
};

}  // namespace pf::ads
