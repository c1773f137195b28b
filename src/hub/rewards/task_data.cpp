/*
 * Keeps each daily task's progress in memory and in the stored settings, and moves it from running
 * to finished to reward taken. Read builds the map from the task table's ids, so the tables must
 * be loaded before it. Add, called directly or through the event hub, and Finish then work on the
 * map's records and save each change before telling others.
 */
#include "hub/rewards/task_data.h"

#include <algorithm>
#include <vector>

#include "hub/rewards/dot_manager.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "platform/core/engine.h"
#include "platform/core/saturating_sum.h"

namespace pf::hub {

TaskData& TaskData::GetInstance() {
    return Engine::current().context().GetOrCreate<TaskData>([] {
        auto* made = new TaskData();
        made->Read();
        return made;
    });
}

void TaskData::Initialize() {
    GetInstance().Read();
}

TaskData::TaskData()
    : addTaskListener_(GlobalEventHandle::AddTaskHandle,
                       [this](int id, int value, bool isMerge) { Add(id, value, isMerge); }) {}

void TaskData::Read() {
    m_datas.clear();
    std::vector<int> ids;
    for (const auto& [key, task] : Configs::TTasks) ids.push_back(task.ID);
    std::sort(ids.begin(), ids.end());
    // std::unique drops only neighbouring duplicates, so the ids have to be sorted first.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const int id : ids) {
        LocalData data = LocalData::Load(StoreKey(id));
        // Type 0 is taken as no record stored yet, so a running one with no progress is built and
        // stored at once.
        if (data.type == 0) {
            data = {-1, 0, id, TASK_STATUS_FINISHING};
            data.Save(StoreKey(id));
        }
        m_datas[std::to_string(id)] = data;
    }
}

LocalData TaskData::Get(int id) const {
    auto it = m_datas.find(std::to_string(id));
    return it != m_datas.end() ? it->second : LocalData{};
}

bool TaskData::isFinised(int id) const {
    return Get(id).status == TASK_STATUS_FINISHED;
}

void TaskData::Add(int id, int value, bool isMerge) {
    auto it = m_datas.find(std::to_string(id));
    if (it == m_datas.end()) return;
    LocalData& data = it->second;
    // A stored record can hold any int: progress added to it stops at the int range's end.
    data.value = SaturatingSum(value, isMerge ? data.value : 0);
    data.Save(StoreKey(id));
    GlobalEventHandle::EmitRefreshTaskHandle(id);

    const TTask* target = Configs::TTasks.Find(data.key);
    // With a target of 3 and progress 2, adding 1 saves 3, refreshes listeners while the task
    // still runs, then finishes it here and refreshes them again. The status test keeps later
    // steps from finishing it twice.
    if (data.status == TASK_STATUS_FINISHING && target != nullptr && data.value >= target->Value) {
        data.status = TASK_STATUS_FINISHED;
        data.Save(StoreKey(id));
        if (DotManager* dots = DotManager::GetInstance()) dots->CheckTask();
        GlobalEventHandle::EmitRefreshTaskHandle(id);
    }
}

bool TaskData::Finish(int id) {
    auto it = m_datas.find(std::to_string(id));
    if (it == m_datas.end()) return false;
    LocalData& data = it->second;
    // A met target stays met even when a set value has gone below it since: the row offered
    // the reward, so the claim pays it.
    if (data.status != TASK_STATUS_FINISHED) return false;
    data.status = TASK_STATUS_RECEIVED;
    data.Save(StoreKey(id));
    if (DotManager* dots = DotManager::GetInstance()) dots->CheckTask();
    return true;
}

void TaskData::Reset() {
    m_datas.clear();
    for (const auto& [key, task] : Configs::TTasks) {
        // Stored records are overwritten before Read, which would otherwise load the old progress
        // back.
        LocalData{-1, 0, task.ID, TASK_STATUS_FINISHING}.Save(StoreKey(task.ID));
    }
    Read();
}

}  // namespace pf::hub
