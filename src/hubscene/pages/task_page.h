#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf::ui {
class Button;
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// One daily task on the tasks page: its reward, description and progress, and a button that
// goes to play, claims the reward after the video gate, or says it was claimed.
class TaskItem : public Component {
public:
    static constexpr const char* kGoKey = "TXT_NO_20002";
    static constexpr const char* kClaimKey = "TXT_NO_20001";
    static constexpr const char* kClaimedKey = "TXT_NO_20004";
    static constexpr const char* kAlreadyClaimedKey = "TXT_NO_50006";
    static constexpr int kGateAward = 5;

    int id = 0;
    Ref<ui::Text> txt_awards;
    Ref<ui::Text> txt_desc;
    Ref<ui::Text> txt_progress;
    Ref<ui::Image> img_progress;
    Ref<ui::Image> img_button;
    Ref<ui::Text> txt_button;
    std::vector<Color> m_colors;
    std::vector<Color> m_colors2;

    void Refresh();
    void OnClickButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Subscription refreshListener_;
};

// The tasks page: its rows redraw after the daily reset.
class Task : public Component {
public:
    std::vector<Ref<TaskItem>> m_items;

    void RefreshAll();

    void Awake() override;
    void OnDestroy() override;

private:
    Subscription resetListener_;
};

}  // namespace pf::hub
