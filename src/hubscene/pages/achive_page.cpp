/*
 * Keeps one achievement row in step with its chain's saved state and pays the current step when
 * the button is clicked. Refresh runs on each enable and again after a claim; the key in the
 * chain's LocalData selects the config record to show. A click reads the state again instead of
 * relying on what the row last displayed.
 */
#include "hubscene/pages/achive_page.h"

#include <algorithm>

#include "hub/rewards/achive_data.h"
#include "hub/rewards/local_data.h"
#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/pages/page_parts.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub {

void AchiveItem::OnEnable() {
    Refresh();
}

void AchiveItem::Refresh() {
    const LocalData data = AchiveData::GetInstance().Get(type);
    const TAchive* step = Configs::TAchives.Find(data.key);
    if (step == nullptr) return;
    if (ui::Image* bar = img_progress.get()) {
        // A target of 0 or less shows a full bar and avoids dividing by zero. A value past the
        // target stops at 1, so 7 of 5 fills the bar while the label still reads 7/5.
        bar->SetFillAmount(
            step->Value > 0 ? std::min(static_cast<float>(data.value) / step->Value, 1.0f) : 1.0f);
    }
    pages::ShowKey(txt_title.get(), step->Title);
    pages::ShowKey(txt_desc.get(), step->Desc);
    if (ui::Text* progress = txt_progress.get()) {
        progress->SetText(std::to_string(data.value) + "/" + std::to_string(step->Value));
    }
    if (ui::Text* award = txt_award.get()) award->SetText(std::to_string(step->Item));
    if (ui::Image* icon = img_icon.get(); icon != nullptr && !m_sprites.empty()) {
        const int last = static_cast<int>(m_sprites.size()) - 1;
        // The last two digits of the ID number the steps from 1: ID 203 gives 3 - 1 = 2, the third
        // icon. Numbers past either end take the nearest icon.
        const int number = std::clamp(step->ID % 100 - 1, 0, last);
        icon->sprite = m_sprites[static_cast<size_t>(number)];
    }
    const bool done = data.status == ACHIVE_STATUS_RECEIVED;
    const int colour = done ? 2 : data.status == ACHIVE_STATUS_FINISHED ? 1 : 0;
    pages::ShowKey(txt_button.get(), done ? kClaimedKey : kClaimKey);
    if (ui::Image* button = img_button.get()) {
        button->SetColor(pages::PickColor(m_colors, m_colors2, colour));
    }
}

void AchiveItem::OnClickButton() {
    const LocalData data = AchiveData::GetInstance().Get(type);
    if (data.status == ACHIVE_STATUS_FINISHING) {
        ToastManager::ShowToast(kNotReachedKey, true);
        return;
    }
    if (data.status == ACHIVE_STATUS_RECEIVED) {
        ToastManager::ShowToast(kDoneKey, true);
        return;
    }
    if (data.status != ACHIVE_STATUS_FINISHED) return;
    const TAchive* claimed = Configs::TAchives.Find(data.key);
    // The record is fetched before Finish, so the amount stays that of the step being claimed.
    // When Finish returns false nothing is paid.
    if (claimed == nullptr || !AchiveData::GetInstance().Finish(type)) return;
    const int amount = claimed->Item;
    GM::GetInstance().AddDiamond(amount, true);
    OfferVideo(kVideoOfferKey, amount, [amount] {
        AdsManager::GetInstance().Play(AdsManager::AdType::MultiAwards, {}, {}, amount, {});
    });
    Refresh();
    AudioManager::GetInstance().PlayEffect("sound_eff_achive");
}

}  // namespace pf::hub
