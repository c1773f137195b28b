#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace pf::hub {

// The skins page: one tile per skin with its state mark, the free video and its countdown, and
// the way back to the game list. Choosing an owned skin (or one on trial) puts it in use;
// choosing a locked one opens the unlock dialog.
class Skin : public Component {
public:
    static constexpr const char* kUnlockTemplate = "Prefabs/skinBuy";
    // Each tile's child that shows its state mark.
    static constexpr const char* kStatusChild = "img_status";
    // Each tile's child that names its state (optional).
    static constexpr const char* kStateCaptionChild = "txt_status";
    // Indices of `m_sprites`.
    static constexpr int MARK_OWNED = 0;
    static constexpr int MARK_IN_USE = 1;
    static constexpr int MARK_LOCKED = 2;

    // One tile per skin, skin 1 first.
    std::vector<Ref<GameObject>> m_items;
    // The state marks: owned but not in use, in use, locked.
    std::vector<std::string> m_sprites;
    // The caption's text key for each mark (owned, in use, locked) and for a skin on trial.
    std::vector<std::string> captionKeys;
    std::string trialCaptionKey;
    Ref<GameObject> m_video;
    Ref<ui::Text> m_videoTimer;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Shows every tile's state and the free video's state; each time the page is shown.
    void InitUI();
    void OnClickSkin(int id);
    void OnClickAds();
    void OnClickReturn();
    void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

    // The mark each tile shows (an index of m_sprites, or -1 for a tile without a status).
    const std::vector<int>& shownMarks() const { return shownMarks_; }

private:
    void OpenUnlock(int id);
    void PulseVideoButton();
    void StopVideoPulse();

    Subscription countdown_;
    Sequence videoPulse_;
    std::vector<int> shownMarks_;
};

}  // namespace pf::hub
