#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace pf::merge {

// One entry or exit clip of a panel: it slides the panel between two local positions (reference
// pixels) and scales it, then runs its end event.
struct PanelClip {
    Vector3 from{};
    Vector3 to{};
    float fromScale = 1;
    float toScale = 1;
    float duration = 0.3f;
    Ease ease = Ease::OutBack;
    // Whether the panel counts as shown once the clip has begun.
    bool shows = true;
    std::function<void()> onEnd;
};

// The clips of a panel by name ("A1", "A2", "P1", ...); the default clip is its entry.
class PanelAnimation : public Component {
public:
    std::map<std::string, PanelClip> clips;
    std::string defaultClip;

    void Play(const std::string& name);
    void Play() { Play(defaultClip); }
    bool shown() const { return shown_; }
    const std::string& lastClip() const { return lastClip_; }

private:
    bool shown_ = false;
    std::string lastClip_;
};

}  // namespace pf::merge
