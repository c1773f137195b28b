/*
 * Shows the new level with its diamond award and pays that award when OK is pressed. The template
 * builds the widgets and wires the button; Start then fills in the texts from the player's level,
 * starts the glow loop and may open the rating pop-up. OnClickOK pays, lets mini-game 2 go on,
 * closes the dialog and asks for an interstitial, in that order. Both the shown and the paid
 * amount come from the level's TPlayers record.
 */
#include "hubscene/dialogs/level_up.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "ads/orb_bridge.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/hub_look.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kTitleKey = "TXT_NO_20204";
constexpr const char* kOkKey = "TXT_NO_20209";
constexpr int kGame2 = 2;

}  // namespace

bool LevelUp::OffersRating(int level) {
    return level == 3 || level == 6 || level == 9;
}

void LevelUp::Start() {
    const int level = GM::GetInstance().Lv();
    if (ui::Text* text = m_txt_lv_value.get()) {
        // The level goes into the translated pattern through a callback that captures it by value,
        // so the callback does not depend on this dialog.
        LocalizeFormatted(text, kLevelKey, [level](const std::string& pattern) {
            return ReplacePlaceholder(pattern, std::to_string(level));
        });
    }
    if (ui::Text* text = m_txt_awards.get()) {
        const TPlayer* record = Configs::TPlayers.Find(level);
        // A level without a record shows no award, and OnClickOK likewise pays nothing for it.
        text->SetText(record != nullptr ? "+" + std::to_string(record->Item) : "");
    }
    if (ui::Image* glow = m_img_cirlce.get()) {
        const Ref<ui::Image> image(glow);
        // One turn lasts two seconds: the glow is put back to scale 0.8 and full alpha, grows to
        // 1.2 while fading out over one second, then rests for one second. It loops without end,
        // so OnDestroy has to kill it.
        glow_ = DOTween::Sequence()
                    .AppendCallback([image] {
                        if (ui::Image* live = image.get()) {
                            live->transform()->SetLocalScale({0.8f, 0.8f, 1});
                            live->SetAlpha(1);
                        }
                    })
                    .Append(DOFade(image, 0.0f, 1.0f))
                    .Join(DOScale(Ref<Transform>(glow->transform()), 1.2f, 1.0f))
                    .AppendInterval(1.0f)
                    .SetLoops(-1);
    }
    // The pop-up is offered only while the stored rate-click value is 0, its default when nothing
    // was saved.
    if (OffersRating(level) && PlayerPrefs::GetInt(ads::AdManager::kRateClickKey, 0) == 0) {
        ads::AdManager* manager = ads::AdManager::Instance();
        GameObject* popup = manager != nullptr ? manager->Ratepopup.get() : nullptr;
        if (popup != nullptr) {
            popup->SetActive(true);
        } else {
            pf::Log::Info("hub: no advertising manager to offer the rating at level " +
                          std::to_string(level));
        }
    }
}

void LevelUp::OnDestroy() {
    glow_.Kill();
}

void LevelUp::OnClickOK() {
    // One payment, however often the button is pressed before the dialog is gone.
    if (paid_) return;
    // Set before anything else runs, so a second press reaching this method during the calls below
    // returns at once.
    paid_ = true;
    GM& gm = GM::GetInstance();
    if (const TPlayer* record = Configs::TPlayers.Find(gm.Lv())) gm.AddDiamond(record->Item, true);
    // The hook is called only when the saved game is mini-game 2 and that game has set it;
    // otherwise there is no held board to release.
    if (gm.GetSavedGameID() == kGame2 && resumeGame2) resumeGame2();
    CloseDialog(gameObject());
    ads::OrbBridge::ShowInterstitialAd();
}

void RegisterLevelUpTemplate(Engine& engine) {
    ui::RegisterPanelTemplate(engine, LevelUp::kTemplate, [](GameObject& root) {
        auto* levelUp = root.AddComponent<LevelUp>();
        GameObject* card = AddDialogCard(root, {820, 860}, kTitleKey);
        Transform* at = card->transform();
        levelUp->m_img_cirlce = ui::AddImage(
            at, "m_img_cirlce", Layout::Centre({420, 420}, {0, 40}), "glow", look::kGold);
        // The glow is decoration, so it must not catch presses.
        levelUp->m_img_cirlce->raycastTarget = false;
        levelUp->m_txt_lv_value = ui::AddLabel(
            at, "m_txt_lv_value", Layout::Centre({700, 110}, {0, 110}), "", 72, look::kTitle);
        ui::AddImage(at, "img_gem", Layout::Centre({90, 90}, {-80, -40}), "gem", look::kGem);
        levelUp->m_txt_awards = ui::AddLabel(
            at, "m_txt_awards", Layout::Centre({220, 100}, {70, -40}), "", 64, look::kTitle);
        // The button keeps a Ref rather than the raw pointer, so a press that arrives after the
        // component is gone is ignored.
        const Ref<LevelUp> self(levelUp);
        AddDialogButton(at, "btn_ok", Layout::Centre({460, 130}, {0, -300}), kOkKey, look::kGreen,
                        [self] {
                            if (LevelUp* live = self.get()) live->OnClickOK();
                        });
    });
}

}  // namespace pf::hub
