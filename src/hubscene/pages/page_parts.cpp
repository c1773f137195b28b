/*
 * Supplies what the hub's pages share: the frame with its title and bottom buttons, localized
 * labels, skin colours and the way out of a page. FreeVideoButton takes its state from AdsHandle
 * events, starting with the last values AdsManager holds, and switches between a countdown and a
 * pulse. The video offer goes through a function kept in the engine's context, so a page can ask
 * for the dialog without depending on the code that shows it.
 */
#include "hubscene/pages/page_parts.h"

#include "ads/ad_popups.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/timer/ads_manager.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/hub_look.h"
#include "hubscene/page_back_key.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

constexpr const char* kFreeVideoKey = "TXT_NO_50037";
constexpr int kSecondSkin = 2;

struct VideoOffer {
    ShowVideoOffer show;
};

// The holder is made on first use, so setting and asking for the offer can come in either order
// without a null check.
VideoOffer& Offer() {
    return Engine::current().context().GetOrCreate<VideoOffer>([] { return new VideoOffer(); });
}

}  // namespace

void FreeVideoButton::Awake() {
    // The listener captures a Ref and tests it at each event, so an event that arrives once the
    // button is gone does nothing.
    const Ref<FreeVideoButton> self(this);
    adsListener_ =
        Subscription(GlobalEventHandle::AdsHandle, [self](const std::string& timer, bool isWatch) {
            if (FreeVideoButton* live = self.get()) {
                live->OnRefreshAdsTimer(timer, isWatch);
            }
        });
    // Brings the label and the pulse up to date at once instead of waiting for the next event.
    OnRefreshAdsTimer(AdsManager::GetInstance().lastCountdownText(),
                      AdsManager::GetInstance().IsWatch());
}

void FreeVideoButton::OnDestroy() {
    adsListener_ = Subscription();
    // The pulse loops without end, so it has to be stopped here or it would go on driving the
    // button's transform.
    pulse_.Kill();
}

void FreeVideoButton::OnClick() {
    AdsManager::GetInstance().Play(AdsManager::AdType::Stimulate, {}, {}, kAward, {});
}

void FreeVideoButton::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
    if (ui::Text* label = m_videoTimer.get()) {
        label->SetText(isWatch ? Language::GetText(kFreeVideoKey) : timer);
        // The font is set along with the text each time, so both follow the current language.
        label->font = Language::GetFont();
    }
    if (isWatch) {
        Pulse();
    } else if (pulse_.IsActive()) {
        // Killing the pulse can leave the button enlarged or tilted, halfway through a step, so
        // scale and rotation are put back by hand.
        pulse_.Kill();
        if (GameObject* button = m_video.get()) {
            button->transform()->SetLocalScale({1, 1, 1});
            button->transform()->SetLocalEulerAngles({0, 0, 0});
        }
    }
}

void FreeVideoButton::Pulse() {
    GameObject* button = m_video.get();
    // Events can report an available video repeatedly; a running pulse is kept so that it doesn't
    // start over each time.
    if (button == nullptr || pulse_.IsActive()) return;
    pulse_ = PulseFreeVideo(button->transform());
}

Sequence PulseFreeVideo(Transform* button) {
    // One round lasts 2.7 seconds: 2.0 for growing and shrinking, 0.7 for the shake. It ends at
    // scale 1 and angle 0, so the next round begins without a jump; -1 repeats it until it is
    // killed.
    return DOTween::Sequence()
        .Append(DOScale(button, 1.2f, 1.0f))
        .Append(DOScale(button, 1.0f, 1.0f))
        .Append(DOLocalRotate(button, {0, 0, 20}, 0.2f))
        .Append(DOLocalRotate(button, {0, 0, -20}, 0.2f))
        .Append(DOLocalRotate(button, {0, 0, 10}, 0.1f))
        .Append(DOLocalRotate(button, {0, 0, -10}, 0.1f))
        .Append(DOLocalRotate(button, {0, 0, 0}, 0.1f))
        .SetLoops(-1);
}

void SetShowVideoOffer(ShowVideoOffer show) {
    Offer().show = std::move(show);
}

void OfferVideo(const std::string& textKey, int amount, std::function<void()> ok) {
    if (const ShowVideoOffer& show = Offer().show) {
        show(textKey, amount, std::move(ok));
    } else {
        Log::Warning("hub: no video offer is set; skipped the offer of " + std::to_string(amount));
    }
}

namespace pages {

using ui::Layout;

void ShowKey(ui::Text* text, const std::string& key) {
    if (text == nullptr) return;
    // Pages call this on every refresh, so a label that already has its LanguageComponent just
    // gets the new key instead of being set up again.
    if (auto* localized = text->gameObject()->GetComponent<LanguageComponent>()) {
        localized->SetText(key);
    } else {
        ads::Localize(text, key);
    }
}

Color PickColor(const std::vector<Color>& colors, const std::vector<Color>& colors2, int index) {
    // An empty second list falls back to the first even with skin 2. An index outside the chosen
    // list gives white.
    const std::vector<Color>& list =
        GM::GetInstance().GetLocalSkinID() == kSecondSkin && !colors2.empty() ? colors2 : colors;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return Color::White();
    return list[static_cast<size_t>(index)];
}

void LeavePage(const Ref<GameObject>& page) {
    DialogManager* dialogs = DialogManager::instance.get();
    // The page is compared with the top entry, so a page lying under another dialog doesn't close
    // that one by mistake; it goes to "main" instead.
    if (dialogs != nullptr && dialogs->IsShow() && dialogs->entries().back().child == page) {
        dialogs->Close();
    } else {
        GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    }
}

void AddPageFrame(GameObject& root, const std::string& titleKey) {
    const Ref<GameObject> page(&root);
    root.AddComponent<PageBackKey>([](PageBackKey& key) {
        key.action = [] { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); };
    });
    ads::AddLocalizedLabel(root.transform(), "txt_title",
                           Layout::At({0.5f, 1}, {900, 120}, {0, -70}), titleKey, 72,
                           Color::White());

    ads::AddLocalizedButton(
        root.transform(), "btn_return", Layout::At({0.5f, 0}, {420, 130}, {-250, 80}),
        look::kBackKey, [page] { LeavePage(page); }, look::kBlue, 52);

    // The button is made without an action because its handler, FreeVideoButton, first needs the
    // button and its label; the click is connected at the end.
    ui::AddedButton video =
        ui::AddButton(root.transform(), "btn_video", Layout::At({0.5f, 0}, {420, 130}, {250, 80}),
                      "00:00", {}, look::kGold);
    ui::AddImage(video->transform(), "img_icon", Layout::At({0, 0.5f}, {90, 90}, {20, 0}), "video",
                 Color::White())
        ->raycastTarget = false;
    ui::Text* timer = video.label;
    timer->fontSize = 46;
    // Beside the icon, not under it.
    if (auto* rect = timer->gameObject()->GetComponent<ui::RectTransform>())
        rect->SetAnchoredPosition({45, 0});
    auto* free = root.AddComponent<FreeVideoButton>([&](FreeVideoButton& button) {
        button.m_video = video->gameObject();
        button.m_videoTimer = timer;
    });
    const Ref<FreeVideoButton> freeRef(free);
    video->onClick.Add([freeRef] {
        if (FreeVideoButton* live = freeRef.get()) live->OnClick();
    });
}

}  // namespace pages
}  // namespace pf::hub
