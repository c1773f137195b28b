#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf
namespace pf::ui {
class Text;
}

namespace pf::hub {

// A mini-game's pause dialog ("Prefabs/pause"): the score, and home, restart and continue.
class Pause : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/pause";
    static constexpr int kGateChance = 50;

    // The last pause dialog opened.
    static inline Ref<Pause> _instance;
    static void ResetStatics() { _instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    Ref<ui::Text> m_lb_title, m_lb_score, m_lb_score_value;
    Ref<GameObject> m_btn_home, m_btn_refresh, m_btn_continue;
    std::function<void()> OnClickHomeHandle, OnClickRefreshHandle, OnClickContinueHandle;

    void Awake() override;

    // "1,234" from 1000 on, the plain number below.
    void SetScore(int score);
    // The text key of the score's label.
    void SetTitle(const std::string& id);
    void OnClickHome();
    void OnClickRefresh();
    void OnClickContinue();

private:
    void Resume(const std::function<void()>& callback, bool isRefresh);
};

void RegisterPauseTemplate(Engine& engine);

}  // namespace pf::hub
