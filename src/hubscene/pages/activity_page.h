#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf::hub {

// The sign-in week: seven day tiles, each with its reward and a button that takes it. Shown as a
// page, or as a dialog when a reward waits at the day change, with a button that takes the
// waiting day and one that takes it and offers a rewarded video.
class Activity : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/activity";
    static constexpr const char* kClaimKey = "TXT_NO_20001";
    static constexpr const char* kClaimedKey = "TXT_NO_50006";

    // The tiles of days 1 to 7.
    std::vector<Ref<GameObject>> m_items;
    std::vector<Color> m_colors;
    std::vector<Color> m_colors2;
    // What only the dialog shows: its two buttons and its backdrop; and the page's return
    // button, which the dialog hides (it takes the day or nothing).
    Ref<GameObject> m_dialogButtons;
    Ref<GameObject> m_dialogBackground;
    Ref<GameObject> m_returnButton;

    void Refresh();
    // Takes the reward of `day` (1 to 7) when it waits.
    void OnClickButton(int day);
    void OnClickNo();
    void OnClickVideo();
    // Shows or hides the dialog's buttons.
    void SetShownAsDialog(bool asDialog);

    void OnEnable() override;
    // The tiles are made after the page wakes.
    void Start() override;

private:
    void ClaimWaitingDayAndClose();
};

// Opens the sign-in week as a dialog that ignores the back key, when a reward waits; never on
// the install day.
void ShowLoginRewards();

}  // namespace pf::hub
