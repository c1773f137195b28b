/*
 * Runs the second chance after a lost game: go on by video or diamonds, or give up and see the
 * result. Load takes over the score and clears the saved game, then Start chooses the offer and
 * starts the clock. The clock, the buttons and the video's reward all compete to end the dialog,
 * and `done_` lets just one of them win. The static `current` leads the reward back to the open
 * dialog, and the static hooks connect to the games and the result page. A smaller dialog with its
 * own video offer for game 1 is built here too.
 */
#include "hubscene/dialogs/finish.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "ads/orb_bridge.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "hub/timer/ads_util.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/hub_look.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kGameOverKey = "TXT_NO_20211";
constexpr const char* kWatchVideoKey = "TXT_NO_80006";
constexpr const char* kContinueKey = "TXT_NO_20205";
constexpr const char* kNoThanksKey = "TXT_NO_80007";
constexpr const char* kCloseKey = "TXT_NO_80015";
constexpr const char* kNotEnoughDiamonds = "TXT_NO_50001";
constexpr const char* kGame1OfferKey = "TXT_NO_92002";
constexpr int kGame1 = 1;
constexpr int kGame2 = 2;

void Run(const std::function<void()>& action) {
    if (action) action();
}

void OpenResult(int gameId, int score) {
    // Every id other than 2 gets game 1's result page.
    const char* path = gameId == kGame2 ? Finish::kGame2Result : Finish::kGame1Result;
    const int best = GM::GetInstance().GetScoreRecord(gameId);
    DialogManager* dialogs = DialogManager::instance.get();
    // Without a stack or a template the outcome is only logged, with the score and the best score,
    // and no page opens.
    if (dialogs == nullptr || !Engine::current().HasTemplate(path)) {
        pf::Log::Info("hub: game " + std::to_string(gameId) + " ended with " +
                      std::to_string(score) + " (best " + std::to_string(best) + "); no " + path);
        return;
    }
    GameObject* result = Instantiate(path);
    if (result == nullptr) return;
    // The page is filled before it goes on the stack. The hook is optional; without it the page
    // keeps its template content.
    if (Finish::fillResult) Finish::fillResult(*result, gameId, score, best);
    dialogs->show(result, true);
}

// Binds a method to a component through a Ref, so a click or callback that comes after the
// component is destroyed does nothing.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    return [self = Ref<T>(component), method] {
        if (T* live = self.get()) (live->*method)();
    };
}

// A number block of a game: a tile with the number on it.
GameObject* AddNumberBlock(Transform* parent, const std::string& name, Color color,
                           Ref<ui::Text>& number) {
    GameObject* block =
        ui::AddPanel(parent, name, Layout::Centre({200, 200}, {0, 150}), color, "rounded_rect");
    number =
        ui::AddLabel(block->transform(), "txt_number", Layout::Stretch(), "1", 96, Color::White());
    block->SetActive(false);
    return block;
}

}  // namespace

// Clears the hooks and the open dialog, so that nothing set under one engine is called under the
// next.
void Finish::ResetStatics() {
    fillLife = nullptr;
    game2Refresh = nullptr;
    fillResult = nullptr;
    current.reset();
}

void Finish::Awake() {
    // The newest dialog becomes the one that watchandresume acts on.
    current = this;
}

void Finish::Load(int gameId, int number) {
    GM& gm = GM::GetInstance();
    // The score has to be read before it is cleared below. With a saved score of 350, `score_`
    // keeps 350 for the result page while the stored one becomes 0.
    score_ = gm.GetScore(gameId);
    // From here the game counts as not saved; a paid second chance sets the id again.
    gm.SetSavedGameID(0);
    gm.SaveScore(gameId, 0);
    m_gameID = gameId;
    m_number = number;
    const bool game2 = gameId == kGame2;
    if (GameObject* block = m_g00201.get()) block->SetActive(game2);
    if (GameObject* block = m_g00101.get()) block->SetActive(!game2);
    Ref<ui::Text>& text = game2 ? m_txt_g00201 : m_txt_g00101;
    if (ui::Text* live = text.get()) live->SetText(std::to_string(number));
}

void Finish::Start() {
    // Only mini-game 1 goes on after a video; the others offer their diamond price.
    const bool videoLoaded = AdsUtil::isRewardAdsLoaded() || AdsUtil::isRewardISAdsLoaded();
    // The id comes from Load, which must have run by now. Game 1 with a loaded video gives the
    // video button; game 1 without one, or game 2 in either case, gives the diamond button.
    m_type = videoLoaded && m_gameID == kGame1 ? kTypeVideo : kTypeDiamonds;
    GameObject* offered = (m_type == kTypeVideo ? m_btn_continue : m_btn_coins).get();
    if (GameObject* button = m_btn_continue.get()) button->SetActive(m_type == kTypeVideo);
    if (GameObject* button = m_btn_coins.get()) button->SetActive(m_type == kTypeDiamonds);
    if (offered != nullptr) {
        const Ref<Transform> at(offered->transform());
        // The offered button grows to 1.1 in one second and shrinks back in another, without end,
        // so this sequence has to be killed explicitly.
        pulse_ = DOTween::Sequence()
                     .Append(DOScale(at, 1.1f, 1.0f).SetEase(Ease::Linear))
                     .Append(DOScale(at, 1.0f, 1.0f).SetEase(Ease::Linear))
                     .SetLoops(-1);
    }
    if (ui::Image* progress = m_progress.get()) {
        const Ref<Finish> self(this);
        // The shrinking ring is the clock itself: when its fill reaches 0 after kTimerSeconds, the
        // dialog acts as if the give-up button had been pressed.
        timer_ = DOFillAmount(Ref<ui::Image>(progress), 0.0f, kTimerSeconds)
                     .SetEase(Ease::Linear)
                     .OnComplete([self] {
                         if (Finish* live = self.get()) live->OnClickAgain();
                     });
    }
    if (GameObject* giveUp = m_btn_no.get()) {
        const Ref<Transform> at(giveUp->transform());
        // The give-up button starts at scale 0, stays invisible for kGiveUpDelay seconds and then
        // grows to full size in 0.2 s.
        at->SetLocalScale({0, 0, 1});
        giveUpIn_ =
            DOTween::Sequence().AppendInterval(kGiveUpDelay).Append(DOScale(at, 1.0f, 0.2f));
    }
    // Whether this is one of the first finished games is read before it counts as one.
    GM& gm = GM::GetInstance();
    firstFinish_ = gm.IsFirstFinishGame();
    gm.SetFirstFinishGame();
}

void Finish::OnDestroy() {
    // The tweens are stopped here because they work on parts of this dialog, and the pulse would
    // never end by itself.
    pulse_.Kill();
    giveUpIn_.Kill();
    timer_.Kill();
    // A newer dialog may already have put itself in `current`; it must not be cleared by an older
    // one going away.
    if (current.get() == this) current.reset();
}

void Finish::OnClickAds() {
    // Does nothing once an outcome is decided, or for a game that has no video offer.
    if (done_ || m_gameID != kGame1) return;
    ads::AdManager* manager = ads::AdManager::Instance();
    if (manager == nullptr) {
        pf::Log::Warning("hub: no advertising manager for the second chance's video");
        return;
    }
    // The clock stops while the video plays: its reward finds the dialog still open.
    timer_.Pause();
    // Set before the video is shown, so the reward is already marked as belonging to this dialog
    // when it arrives.
    manager->rewardtype = ads::AdManager::kRewardFinishDialog;
    manager->ShowRewarded();
}

// Static because the reward arrives without a dialog at hand. It is honoured only while an
// undecided dialog of game 1 is open; otherwise it is logged and nothing resumes.
void Finish::watchandresume() {
    Finish* open = current.get();
    if (open == nullptr || open->done_ || open->m_gameID != kGame1) {
        pf::Log::Warning("hub: a second chance was paid with no finish dialog of game 1 open");
        return;
    }
    // Marked done and the clock killed before the game resumes, so the clock can no longer give up
    // a game that was just paid for.
    open->done_ = true;
    open->timer_.Kill();
    GM::GetInstance().SetSavedGameID(kGame1);
    ResumeGame1();
    CloseDialog(open->gameObject());
}

void Finish::ResumeGame1() {
    // The lives refill is a hook that game 1 has to supply; with none set, only a warning is
    // logged.
    if (fillLife) {
        fillLife();
    } else {
        pf::Log::Warning("hub: game 1 has no lives refill");
    }
}

void Finish::OnClickCoin() {
    if (done_) return;
    GM& gm = GM::GetInstance();
    // On a shortage only the toast appears: `done_` stays false and the clock keeps running, so
    // the player can still choose something else.
    if (!gm.isFullGEM(kContinueDiamonds)) {
        ToastManager::ShowToast(kNotEnoughDiamonds, true);
        return;
    }
    // Set before the diamonds are taken, so a second tap cannot pay twice.
    done_ = true;
    timer_.Kill();
    gm.ConsumeGEM(kContinueDiamonds);
    if (m_gameID == kGame2) {
        gm.SetSavedGameID(kGame2);
        // The hook is copied first and run after closing, so game 2 refreshes with this dialog
        // already off the stack.
        const std::function<void()> refresh = game2Refresh;
        CloseDialog(gameObject());
        Run(refresh);
    } else {
        gm.SetSavedGameID(kGame1);
        ResumeGame1();
        CloseDialog(gameObject());
    }
}

// Reached by the give-up button and by the clock running out; whichever comes second finds `done_`
// set and returns.
void Finish::OnClickAgain() {
    if (done_) return;
    done_ = true;
    timer_.Kill();
    // One of the first finished games goes straight to its result, without the ad.
    if (firstFinish_) {
        ShowFinish();
        return;
    }
    // The result waits for the ad's callback, and the dialog may be gone by then, so the callback
    // holds a Ref and not `this`.
    const Ref<Finish> self(this);
    AdsManager::GetInstance().Play(AdsManager::AdType::Finish,
                                   [self] {
                                       if (Finish* live = self.get()) live->ShowFinish();
                                   },
                                   {}, 0, {});
}

void Finish::ShowFinish() {
    done_ = true;
    timer_.Kill();
    pulse_.Kill();
    // Copied to locals because closing destroys this dialog, and both values are needed after
    // that. Closing comes first so that the result page is not stacked on top of it.
    const int gameId = m_gameID;
    const int score = score_;
    CloseDialog(gameObject());
    OpenResult(gameId, score);
}

void G1Dialog::OnClickADS() {
    // The caller's handler runs before the video is requested, and the dialog closes last, even
    // when there is no advertising manager.
    const std::function<void()> ads = OnClickAdsHandle;
    Run(ads);
    if (ads::AdManager* manager = ads::AdManager::Instance()) {
        manager->ShowRewarded();
    } else {
        pf::Log::Warning("hub: no advertising manager for game 1's video");
    }
    CloseDialog(gameObject());
}

void G1Dialog::OnClickClose() {
    const std::function<void()> close = OnClickCloseHandle;
    // Unlike in Confirm, the handler runs while this dialog is still open. A dialog it puts on the
    // stack would be on top, and CloseDialog would then leave this one open.
    Run(close);
    CloseDialog(gameObject());
    ads::OrbBridge::ShowInterstitialAd();
}

void RegisterFinishTemplates(Engine& engine) {
    ui::RegisterPanelTemplate(engine, Finish::kTemplate, [](GameObject& root) {
        auto* finish = root.AddComponent<Finish>();
        GameObject* card = AddDialogCard(root, {860, 1000}, kGameOverKey);
        Transform* at = card->transform();
        auto* progress = ui::AddImage(at, "m_progress", Layout::Centre({260, 260}, {0, 150}),
                                      "circle", look::kGold);
        // The clock animates the fill amount, which needs the Filled type.
        progress->type = ui::Image::Type::Filled;
        progress->raycastTarget = false;
        finish->m_progress = progress;
        finish->m_g00101 = AddNumberBlock(at, "m_g00101", look::kPurple, finish->m_txt_g00101);
        finish->m_g00201 = AddNumberBlock(at, "m_g00201", look::kBlue, finish->m_txt_g00201);
        finish->m_btn_continue =
            AddDialogButton(at, "m_btn_continue", Layout::Centre({560, 130}, {0, -110}),
                            kWatchVideoKey, look::kGreen, Call(finish, &Finish::OnClickAds))
                ->gameObject();
        ui::Button* coins =
            AddDialogButton(at, "m_btn_coins", Layout::Centre({560, 130}, {0, -110}), kContinueKey,
                            look::kGold, Call(finish, &Finish::OnClickCoin));
        // The gem and the price lie on top of the button, so they are taken out of touch handling
        // and a tap on them still reaches the button.
        ui::AddImage(coins->gameObject()->transform(), "img_gem",
                     Layout::At({1, 0.5f}, {70, 70}, {-120, 0}), "gem", look::kGem)
            ->raycastTarget = false;
        ui::AddLabel(coins->gameObject()->transform(), "txt_price",
                     Layout::At({1, 0.5f}, {110, 70}, {-10, 0}),
                     std::to_string(Finish::kContinueDiamonds), 40, Color::White())
            ->raycastTarget = false;
        finish->m_btn_coins = coins->gameObject();
        finish->m_btn_no =
            AddDialogButton(at, "m_btn_no", Layout::Centre({560, 130}, {0, -300}), kNoThanksKey,
                            look::kBlue, Call(finish, &Finish::OnClickAgain))
                ->gameObject();
    });
    ui::RegisterPanelTemplate(engine, G1Dialog::kTemplate, [](GameObject& root) {
        auto* offer = root.AddComponent<G1Dialog>();
        // The empty key leaves the card without a title; the offer text takes its place.
        GameObject* card = AddDialogCard(root, {820, 700}, "");
        Transform* at = card->transform();
        ads::AddLocalizedLabel(at, "txt_offer", Layout::Centre({720, 260}, {0, 140}),
                               kGame1OfferKey, 52, look::kBody);
        AddDialogButton(at, "btn_ads", Layout::Centre({520, 130}, {0, -90}), kWatchVideoKey,
                        look::kGreen, Call(offer, &G1Dialog::OnClickADS));
        AddDialogButton(at, "btn_close", Layout::Centre({520, 130}, {0, -250}), kCloseKey,
                        look::kBlue, Call(offer, &G1Dialog::OnClickClose));
    });
}

}  // namespace pf::hub
