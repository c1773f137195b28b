#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// One achievement chain on the achievements page: the current step's title, description,
// progress and reward, and a button that claims the step.
class AchiveItem : public Component {
public:
    static constexpr const char* kClaimKey = "TXT_NO_20001";
    static constexpr const char* kClaimedKey = "TXT_NO_20004";
    static constexpr const char* kNotReachedKey = "TXT_NO_50016";
    static constexpr const char* kDoneKey = "TXT_NO_50017";
    static constexpr const char* kVideoOfferKey = "TXT_NO_50015";

    int type = 0;
    Ref<ui::Image> img_progress;
    Ref<ui::Text> txt_progress;
    Ref<ui::Text> txt_title;
    Ref<ui::Text> txt_desc;
    Ref<ui::Text> txt_award;
    Ref<ui::Image> img_button;
    Ref<ui::Text> txt_button;
    Ref<ui::Image> img_icon;
    // The icon of each step, by the step's number in its chain.
    std::vector<std::string> m_sprites;
    std::vector<Color> m_colors;
    std::vector<Color> m_colors2;

    void Refresh();
    void OnClickButton();

    void OnEnable() override;
};

// The achievements page.
class Achive : public Component {
public:
    std::vector<Ref<AchiveItem>> m_items;
};

}  // namespace pf::hub
