/*
 * Runs the page where a skin is chosen. InitUI redraws the tiles from the statuses and skin number
 * held by GM, so code that changes the skin sets it there first and then calls InitUI. A click on
 * a locked skin goes through the unlock dialog, whose success callback follows the same two steps.
 * Separately, the ads countdown event drives the video label and the pulse of its button.
 */
#include "hubscene/skins/skin_page.h"

#include <cstddef>

#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/timer/ads_manager.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/utils.h"
#include "hubscene/pages/page_parts.h"
#include "hubscene/skins/skin_status.h"
#include "hubscene/skins/skin_unlock.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"

namespace pf::hub {
namespace {

constexpr const char* kFreeVideoKey = "TXT_NO_50037";

template <class T>
const T* At(const std::vector<T>& items, int index) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? &items[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

void Skin::Awake() {
    countdown_ =
        Subscription(GlobalEventHandle::AdsHandle, BindRef(this, &Skin::OnRefreshAdsTimer));
}

void Skin::OnEnable() {
    InitUI();
}

void Skin::Update() {
    Utils::BackListener(gameObject(), [this] { OnClickReturn(); });
}

void Skin::OnDestroy() {
    countdown_.Reset();
    // Ends the pulse with the page, so the sequence does not outlive its owner.
    videoPulse_.Kill();
}

void Skin::InitUI() {
    const AdsManager& gate = AdsManager::GetInstance();
    if (gate.IsWatch()) {
        // The timer text may be empty here because the label shows the free-video text when a
        // video can be watched.
        OnRefreshAdsTimer("", true);
    } else if (ui::Text* label = m_videoTimer.get()) {
        // Shows the last known countdown at once instead of leaving the label as it was until the
        // next event.
        label->SetText(gate.lastCountdownText());
    }

    const GM& gm = GM::GetInstance();
    const std::vector<int> statuses = gm.GetSkinData();
    const int inUse = gm.GetLocalSkinID();
    // Tiles that the loop skips or does not reach keep -1.
    shownMarks_.assign(m_items.size(), -1);
    for (std::size_t i = 0; i < m_items.size() && i < statuses.size(); ++i) {
        GameObject* tile = m_items[i].get();
        if (tile == nullptr) continue;
        const int skinId = static_cast<int>(i) + 1;
        const int status = statuses[i];
        // Locked is tested first, so a locked skin shows as locked even if its number is the one
        // in use. With skin 2 in use and neither skin locked, tile index 0 gets MARK_OWNED and
        // index 1 gets MARK_IN_USE.
        const int mark = status == SKIN_STATUS_LOCKED ? MARK_LOCKED
                         : skinId == inUse            ? MARK_IN_USE
                                                      : MARK_OWNED;
        shownMarks_[i] = mark;
        if (Transform* child = tile->transform()->Find(kStatusChild)) {
            auto* image = child->gameObject()->GetComponent<ui::Image>();
            const std::string* sprite = At(m_sprites, mark);
            if (image != nullptr && sprite != nullptr) image->sprite = *sprite;
        }
        if (Transform* child = tile->transform()->Find(kStateCaptionChild)) {
            auto* caption = child->gameObject()->GetComponent<LanguageComponent>();
            // There is no separate mark for a trial: the tile looks owned and just the caption
            // differs. A trial skin that is in use takes the in-use caption.
            const std::string* key = status == SKIN_STATUS_TRIAL && mark == MARK_OWNED
                                         ? &trialCaptionKey
                                         : At(captionKeys, mark);
            if (caption != nullptr && key != nullptr && !key->empty()) caption->SetText(*key);
        }
    }
}

void Skin::OnClickSkin(int id) {
    const std::vector<int> statuses = GM::GetInstance().GetSkinData();
    // Skins are numbered from 1; a number without a status is no skin.
    if (id < 1 || id > static_cast<int>(statuses.size())) return;
    if (statuses[static_cast<std::size_t>(id - 1)] == SKIN_STATUS_LOCKED) {
        OpenUnlock(id);
        return;
    }
    // Must come before InitUI, which reads the number back to place the in-use mark.
    GM::GetInstance().SetLocalSkinID(id);
    InitUI();
}

void Skin::OpenUnlock(int id) {
    DialogManager* dialogs = DialogManager::instance.get();
    // Both checks come before Instantiate, so nothing has been created yet when the click is
    // dropped.
    if (dialogs == nullptr || !Engine::current().HasTemplate(kUnlockTemplate)) {
        Log::Warning(std::string("skins: no dialog to unlock a skin with (") + kUnlockTemplate +
                     ")");
        return;
    }
    GameObject* dialog = Instantiate(kUnlockTemplate);
    if (dialog == nullptr) return;
    auto* unlock = dialog->GetComponent<SkinUnLock>();
    if (unlock == nullptr) {
        Log::Warning(std::string("skins: ") + kUnlockTemplate + " has no unlock dialog");
        // The instance was never handed to the dialog manager, so it has to be destroyed here.
        DestroyImmediate(dialog);
        return;
    }
    unlock->Load(id);
    // The dialog may outlast the page, so the callback holds a Ref. The unlocked skin is put in
    // use either way; the redraw needs a living page.
    unlock->SetOnUnlockSuccess([page = Ref<Skin>(this)](int skinId) {
        GM::GetInstance().SetLocalSkinID(skinId);
        if (Skin* live = page.get()) live->InitUI();
    });
    dialogs->show(dialog, false);
}

void Skin::OnClickAds() {
    AdsManager::GetInstance().Play(AdsManager::AdType::Stimulate, {}, {},
                                   Constant::CONSATNT_VEDIO_AWARDS, {});
}

void Skin::OnClickReturn() {
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void Skin::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
    if (ui::Text* label = m_videoTimer.get()) {
        label->SetText(isWatch ? Language::GetText(kFreeVideoKey) : timer);
        label->font = Language::GetFont();
    }
    if (isWatch) {
        PulseVideoButton();
    } else {
        StopVideoPulse();
    }
}

void Skin::PulseVideoButton() {
    GameObject* button = m_video.get();
    // The event can arrive repeatedly while a video is ready; a pulse already running is kept
    // rather than a second one started on the same button.
    if (button == nullptr || videoPulse_.IsActive()) return;
    videoPulse_ = PulseFreeVideo(button->transform());
}

void Skin::StopVideoPulse() {
    if (!videoPulse_.IsActive()) return;
    // Stopping midway can leave the button scaled or tilted, so its resting scale and angles are
    // restored below.
    videoPulse_.Kill();
    if (GameObject* button = m_video.get()) {
        button->transform()->SetLocalScale({1, 1, 1});
        button->transform()->SetLocalEulerAngles({0, 0, 0});
    }
}

}  // namespace pf::hub
