/*
 * Draws the task rows and handles their button. A row reads its fixed data from Configs and its
 * progress from TaskData on every redraw and keeps no copy, so a redraw is enough to bring it up
 * to date. Redraws come from the row being enabled, from a task event carrying its id, from a
 * claim that succeeded, and from the timer's reset, which the page passes on to its rows.
 */
#include "hubscene/pages/task_page.h"

#include <algorithm>
#include <string>

#include "hub/rewards/local_data.h"
#include "hub/rewards/task_data.h"
#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "hub/timer/global_timer.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/pages/page_parts.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub {

void TaskItem::Awake() {
    const Ref<TaskItem> self(this);
    // The event reaches every listening row, so a row reacts only to its own id. The Ref gives
    // null once the row is gone.
    refreshListener_ = Subscription(GlobalEventHandle::OnRefreshTaskHandle, [self](int changed) {
        TaskItem* live = self.get();
        if (live != nullptr && live->id == changed) live->Refresh();
    });
}

void TaskItem::OnEnable() {
    Refresh();
}

void TaskItem::OnDestroy() {
    refreshListener_ = Subscription();
}

void TaskItem::Refresh() {
    const TTask* task = Configs::TTasks.Find(id);
    if (task == nullptr) return;
    const LocalData data = TaskData::GetInstance().Get(id);
    if (ui::Text* awards = txt_awards.get()) awards->SetText(std::to_string(task->Item));
    pages::ShowKey(txt_desc.get(), task->Desc);
    const int target = task->Value;
    if (ui::Text* progress = txt_progress.get()) {
        // Progress past the target is cut off: value 7 of target 5 reads "5/5".
        progress->SetText(std::to_string(std::min(data.value, target)) + "/" +
                          std::to_string(target));
    }
    if (ui::Image* bar = img_progress.get()) {
        // A target of 0 or less counts as complete, which also avoids dividing by zero. Otherwise
        // 2 of 5 fills 0.4 of the bar.
        bar->SetFillAmount(target > 0 ? std::min(static_cast<float>(data.value) / target, 1.0f)
                                      : 1.0f);
    }
    int colour = 0;
    const char* key = kGoKey;
    if (data.status == TASK_STATUS_FINISHED) {
        colour = 1;
        key = kClaimKey;
    } else if (data.status == TASK_STATUS_RECEIVED) {
        colour = 2;
        key = kClaimedKey;
    }
    pages::ShowKey(txt_button.get(), key);
    if (ui::Image* button = img_button.get()) {
        button->SetColor(pages::PickColor(m_colors, m_colors2, colour));
    }
}

void TaskItem::OnClickButton() {
    const LocalData data = TaskData::GetInstance().Get(id);
    if (data.status == TASK_STATUS_FINISHING) {
        GlobalEventHandle::EmitDoClickBottom();
    } else if (data.status == TASK_STATUS_FINISHED) {
        AudioManager::GetInstance().PlayEffect("sound_eff_task");
        const Ref<TaskItem> self(this);
        const int task = id;
        AdsManager::GetInstance().Play(
            AdsManager::AdType::GetTask,
            [self, task] {
                // The record is looked up again from the copied id, because the row may be gone
                // when this runs. Finish must return true before the diamonds are added, so a
                // refused claim pays nothing and leads to the bottom-button event instead.
                const TTask* record = Configs::TTasks.Find(task);
                if (record != nullptr && TaskData::GetInstance().Finish(task)) {
                    GM::GetInstance().AddDiamond(record->Item, true);
                    if (TaskItem* live = self.get()) live->Refresh();
                } else {
                    GlobalEventHandle::EmitDoClickBottom();
                }
            },
            {}, kGateAward, {});
    } else if (data.status == TASK_STATUS_RECEIVED) {
        ToastManager::ShowToast(kAlreadyClaimedKey, true);
    }
}

void Task::Awake() {
    const Ref<Task> self(this);
    resetListener_ = Subscription(GlobalTimer::GetInstance().RefreshHandle, [self] {
        if (Task* live = self.get()) live->RefreshAll();
    });
}

void Task::OnDestroy() {
    resetListener_ = Subscription();
}

void Task::RefreshAll() {
    // Rows that no longer exist are skipped.
    for (const Ref<TaskItem>& item : m_items) {
        if (TaskItem* live = item.get()) live->Refresh();
    }
}

}  // namespace pf::hub
