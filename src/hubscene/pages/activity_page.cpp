/*
 * Shows the sign-in week from the day states in LoginData and pays the waiting day's diamonds.
 * Refresh redraws the tiles from those states, and OnClickButton is the one place here that
 * changes them. The two dialog buttons find the waiting day themselves and go through
 * OnClickButton too, so its checks hold for both ways of showing the week.
 */
#include "hubscene/pages/activity_page.h"

#include <string>

#include "ads/ad_manager.h"
#include "hub/rewards/login_data.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/pages/page_parts.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub {
namespace {

// The paths are the child names given when the tile is built. A path that isn't found gives null,
// and Refresh then leaves out that part of the tile.
GameObject* Child(GameObject* tile, const std::string& path) {
    if (tile == nullptr) return nullptr;
    Transform* found = tile->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(GameObject* tile, const std::string& path) {
    GameObject* child = Child(tile, path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void Activity::OnEnable() {
    Refresh();
}

void Activity::Start() {
    Refresh();
}

void Activity::Refresh() {
    const std::vector<int> days = LoginData::GetInstance().GetSignInData();
    // Tile i shows day i + 1, and the loop ends with the shorter of the two lists, so it does
    // nothing while no tiles exist.
    for (size_t i = 0; i < m_items.size() && i < days.size(); ++i) {
        GameObject* tile = m_items[i].get();
        const TActivity* day = Configs::TActivitys.Find(static_cast<int>(i) + 1);
        if (tile == nullptr || day == nullptr) continue;
        if (auto* value = ChildComponent<ui::Text>(tile, "img_icon/img_bg/txt_value")) {
            value->SetText(std::to_string(day->Item));
        }
        pages::ShowKey(ChildComponent<ui::Text>(tile, "txt_desc01"), day->Desc);
        const bool taken = days[i] == LoginData::kDayTaken;
        if (GameObject* finish = Child(tile, "img_finish")) finish->SetActive(taken);
        if (auto* background = ChildComponent<ui::Image>(tile, "img_item_bg")) {
            // Waiting and locked days share index 1; a taken day uses index 2.
            background->SetColor(pages::PickColor(m_colors, m_colors2, taken ? 2 : 1));
        }
        pages::ShowKey(ChildComponent<ui::Text>(tile, "btn_get/Text"),
                       taken ? kClaimedKey : kClaimKey);
    }
}

void Activity::OnClickButton(int day) {
    const TActivity* record = Configs::TActivitys.Find(day);
    if (record == nullptr) return;
    LoginData& login = LoginData::GetInstance();
    const std::vector<int> days = login.GetSignInData();
    // Only a waiting day pays: a day taken already or not reached yet keeps its state.
    if (day < 1 || day > static_cast<int>(days.size()) ||
        days[static_cast<size_t>(day - 1)] != LoginData::kDayWaiting) {
        return;
    }
    // The day is marked as taken before the diamonds are added, so a repeated click fails the
    // check above and can't pay twice.
    login.SetSignInData(day, LoginData::kDayTaken);
    GM::GetInstance().AddDiamond(record->Item, true);
    Refresh();
}

void Activity::ClaimWaitingDayAndClose() {
    // WaitingDay gives 0 when nothing waits; the page is then left without a claim.
    if (const int day = LoginData::GetInstance().WaitingDay(); day != 0) OnClickButton(day);
    pages::LeavePage(Ref<GameObject>(gameObject()));
}

void Activity::OnClickNo() {
    ClaimWaitingDayAndClose();
}

void Activity::OnClickVideo() {
    // The day is claimed and the page left before the video is requested, so the reward depends
    // neither on the video nor on an ad manager being present.
    ClaimWaitingDayAndClose();
    if (ads::AdManager* manager = ads::AdManager::Instance()) manager->ShowRewarded();
}

void Activity::SetShownAsDialog(bool asDialog) {
    if (GameObject* buttons = m_dialogButtons.get()) buttons->SetActive(asDialog);
    if (GameObject* background = m_dialogBackground.get()) background->SetActive(asDialog);
    if (GameObject* back = m_returnButton.get()) back->SetActive(!asDialog);
}

void ShowLoginRewards() {
    if (GM::GetInstance().IsNewUser()) return;
    if (LoginData::GetInstance().WaitingDay() == 0) return;
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs == nullptr || !Engine::current().HasTemplate(Activity::kTemplate)) {
        Log::Warning("hub: no dialog layer or template for the sign-in week");
        return;
    }
    GameObject* dialog = Instantiate(Activity::kTemplate);
    if (dialog == nullptr) return;
    // The template is built with its dialog parts hidden, so they are switched on before the
    // dialog is shown.
    if (auto* activity = dialog->GetComponent<Activity>()) activity->SetShownAsDialog(true);
    dialogs->show(dialog, true);
}

}  // namespace pf::hub
