#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Engine;
}
namespace pf::ui {
class Text;
}

namespace pf::hub {

// The desktop's stand-in for a full-screen advertisement ("Prefabs/ADSimulator"): a counter from
// 5, lowered once per second of real time; at 0 it closes itself and reports the advertisement
// completed, and its close button closes it and reports it cancelled, both on channel "win".
class ADSimulator : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/ADSimulator";
    static constexpr const char* kCanvasName = "ADSimulatorCanvas";
    static constexpr const char* kChannel = "win";
    static constexpr int kStartCount = 5;
    // Above every canvas of the games and the advertising SDK's own overlay.
    static constexpr int kSortingOrder = 32250;

    // The one on screen, if any.
    static inline Ref<ADSimulator> instance;

    // Opens one on its own top canvas; null while one is already open.
    static ADSimulator* Open();
    // The counter of the one on screen; none when none is.
    static std::optional<int> OpenCounter();

    int counter = kStartCount;
    Ref<ui::Text> m_txt_counter;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnClickClose();

private:
    static void ResetStatics() { instance = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    Routine CountDown();
    void ShowCounter();
    void Close(bool completed);

    bool closed_ = false;
};

// Registers the simulated advertisement's template; the hub scene calls it (showing one
// registers it too when nobody has).
void RegisterAdSimulator(Engine& engine);

}  // namespace pf::hub
