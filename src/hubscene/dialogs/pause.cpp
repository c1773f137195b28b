/*
 * Runs a mini-game's pause dialog and hands the player's choice back to the game through three
 * handlers that the game sets. Home runs its handler directly, while restart and continue share
 * Resume, which may send the handler through an advertisement first. Each path then closes the
 * dialog and asks for an interstitial, and home also brings the banner back. The template builds
 * the widgets and binds the buttons to these methods.
 */
#include "hubscene/dialogs/pause.h"

#include "ads/ad_popups.h"
#include "ads/orb_bridge.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/timer/ads_manager.h"
#include "hub/ui/overlay_number.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/hub_look.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kPausedKey = "TXT_NO_20213";
constexpr const char* kScoreKey = "TXT_NO_20208";
constexpr const char* kHomeKey = "TXT_NO_20207";
constexpr const char* kRestartKey = "TXT_NO_20206";
constexpr const char* kContinueKey = "TXT_NO_20205";

// An empty handler is skipped, because calling an empty std::function throws.
void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void Pause::Awake() {
    _instance = this;
}

void Pause::SetScore(int score) {
    ui::Text* text = m_lb_score_value.get();
    if (text == nullptr) return;
    // Scores below FORMAT_FROM are printed as they are; from that value on they get thousands
    // separators, so 1234 becomes 1,234.
    text->SetText(score < OverlayNumber::FORMAT_FROM ? std::to_string(score)
                                                     : FormatNumber("{0:N0}", score));
}

void Pause::SetTitle(const std::string& id) {
    ui::Text* text = m_lb_score.get();
    if (text == nullptr) return;
    // If the label already carries a LanguageComponent, its key is changed there; otherwise the
    // label is localized afresh.
    if (auto* localized = text->gameObject()->GetComponent<LanguageComponent>()) {
        localized->SetText(id);
    } else {
        ads::Localize(text, id);
    }
}

void Pause::OnClickHome() {
    // Runs a copy, so the callable stays alive even if the handler replaces or clears the member
    // while it is running.
    const std::function<void()> home = OnClickHomeHandle;
    Run(home);
    CloseDialog(gameObject());
    ads::OrbBridge::ShowBanner();
    ads::OrbBridge::ShowInterstitialAd();
}

void Pause::OnClickRefresh() {
    Resume(OnClickRefreshHandle, true);
}

void Pause::OnClickContinue() {
    Resume(OnClickContinueHandle, false);
}

// Runs the chosen handler at once or, when the random check on kGateChance succeeds, passes it to
// AdsManager with the ad type that matches the button.
void Pause::Resume(const std::function<void()>& callback, bool isRefresh) {
    // callback refers to a member of this dialog, which is closed below. The copy, captured by
    // value in the lambda, can still be run once the dialog has gone.
    const std::function<void()> action = callback;
    if (GM::GetInstance().IsRandomStatus(kGateChance)) {
        AdsManager::GetInstance().Play(
            isRefresh ? AdsManager::AdType::Refresh : AdsManager::AdType::Continue,
            [action] { Run(action); }, {}, 0, {});
    } else {
        Run(action);
    }
    CloseDialog(gameObject());
    ads::OrbBridge::ShowInterstitialAd();
}

void RegisterPauseTemplate(Engine& engine) {
    ui::RegisterPanelTemplate(engine, Pause::kTemplate, [](GameObject& root) {
        auto* pause = root.AddComponent<Pause>();
        GameObject* card = AddDialogCard(root, {820, 900}, "");
        Transform* at = card->transform();
        pause->m_lb_title = ads::AddLocalizedLabel(
            at, "m_lb_title", Layout::Centre({740, 120}, {0, 360}), kPausedKey, 72, look::kTitle);
        pause->m_lb_score = ads::AddLocalizedLabel(
            at, "m_lb_score", Layout::Centre({740, 80}, {0, 230}), kScoreKey, 48, look::kBody);
        pause->m_lb_score_value = ui::AddLabel(
            at, "m_lb_score_value", Layout::Centre({740, 110}, {0, 140}), "0", 80, look::kTitle);
        const Ref<Pause> self(pause);
        // Turns a member function into a button callback that looks the dialog up through a Ref on
        // each press and does nothing once it is gone.
        const auto call = [self](void (Pause::*method)()) {
            return [self, method] {
                if (Pause* live = self.get()) (live->*method)();
            };
        };
        pause->m_btn_continue =
            AddDialogButton(at, "m_btn_continue", Layout::Centre({560, 130}, {0, -20}),
                            kContinueKey, look::kGreen, call(&Pause::OnClickContinue))
                ->gameObject();
        pause->m_btn_refresh =
            AddDialogButton(at, "m_btn_refresh", Layout::Centre({560, 130}, {0, -180}), kRestartKey,
                            look::kGold, call(&Pause::OnClickRefresh))
                ->gameObject();
        pause->m_btn_home = AddDialogButton(at, "m_btn_home", Layout::Centre({560, 130}, {0, -340}),
                                            kHomeKey, look::kBlue, call(&Pause::OnClickHome))
                                ->gameObject();
    });
}

}  // namespace pf::hub
