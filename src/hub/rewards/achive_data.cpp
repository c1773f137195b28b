/*
 * Each achievement kind has one record that walks along its chain of table steps. Add raises the
 * progress and marks the step finished once its target is met; Finish takes the reward and moves
 * the record to the next step, or marks it received at the chain's end. Changes are written to the
 * stored settings as they are made, so Read can rebuild the map from there. Add and Finish also
 * refresh the hub's badge when there is one.
 */
#include "hub/rewards/achive_data.h"

#include "hub/rewards/dot_manager.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "platform/core/engine.h"
#include "platform/core/saturating_sum.h"

namespace pf::hub {

AchiveData& AchiveData::GetInstance() {
    return Engine::current().context().GetOrCreate<AchiveData>([] {
        // The records are read before the instance is handed out, so a caller never meets an
        // unfilled store.
        auto* made = new AchiveData();
        made->Read();
        return made;
    });
}

void AchiveData::Initialize() {
    GetInstance().Read();
}

int AchiveData::StartingValue(int type) {
    // Kind 1 counts levels, and the player starts at level 1.
    return type == 1 ? 1 : 0;
}

void AchiveData::Read() {
    m_datas.clear();
    std::map<int, int> firstSteps;  // kind → first step's id, in table order
    // emplace keeps the entry already there, so later steps of the same kind do not replace the
    // first one.
    for (const auto& [key, step] : Configs::TAchives) firstSteps.emplace(step.Type, step.ID);
    for (const auto& [type, firstId] : firstSteps) {
        LocalData data = LocalData::Load(StoreKey(type));
        // Type 0 marks a missing or unreadable record; the kind then starts afresh and is stored
        // at once.
        if (data.type == 0) {
            data = {type, StartingValue(type), firstId, ACHIVE_STATUS_FINISHING};
            data.Save(StoreKey(type));
        } else if (!Configs::TAchives.ContainsKey(data.key)) {
            // A step the table no longer has: the chain starts again from its first step with
            // the progress kept.
            data.type = type;
            MoveTo(data, firstId);
            data.Save(StoreKey(type));
        }
        // Update looks the record up in the map, so it has to be put there first.
        m_datas[type] = data;
        Update(type);
    }
}

LocalData AchiveData::Get(int type) const {
    auto it = m_datas.find(type);
    return it != m_datas.end() ? it->second : LocalData{};
}

bool AchiveData::isFinised(int type) const {
    return Get(type).status == ACHIVE_STATUS_FINISHED;
}

void AchiveData::Add(int type, int value, bool isMerge) {
    auto it = m_datas.find(type);
    if (it == m_datas.end()) return;
    LocalData& data = it->second;
    // A stored record can hold any int: progress added to it stops at the int range's end.
    data.value = SaturatingSum(value, isMerge ? data.value : 0);
    data.Save(StoreKey(type));
    GlobalEventHandle::EmitRefreshAchiveHandle(type);
    if (DotManager* dots = DotManager::GetInstance()) dots->CheckAchiev();

    // The new value has already been saved and announced. Reaching the target is a second change
    // with its own save, badge check and event, and it happens only from the running state, so
    // progress beyond the target does not announce it again.
    const TAchive* target = Configs::TAchives.Find(data.key);
    if (data.status == ACHIVE_STATUS_FINISHING && target != nullptr &&
        data.value >= target->Value) {
        data.status = ACHIVE_STATUS_FINISHED;
        data.Save(StoreKey(type));
        if (DotManager* dots = DotManager::GetInstance()) dots->CheckAchiev();
        GlobalEventHandle::EmitRefreshAchiveHandle(type);
    }
}

void AchiveData::MoveTo(LocalData& data, int next) {
    const TAchive* step = Configs::TAchives.Find(next);
    data.key = next;
    // A value of 12 kept from the last step meets a next target of 10 at once, giving FINISHED,
    // while a target of 20 gives FINISHING. A step the table lacks also gives FINISHING.
    data.status = step != nullptr && data.value >= step->Value ? ACHIVE_STATUS_FINISHED
                                                               : ACHIVE_STATUS_FINISHING;
}

bool AchiveData::Finish(int type) {
    auto it = m_datas.find(type);
    // Only a step whose target is met and whose reward is still waiting can be taken, so a second
    // call for the same reward returns false unless the next step is already met too.
    if (it == m_datas.end() || it->second.status != ACHIVE_STATUS_FINISHED) return false;
    LocalData& data = it->second;
    const TAchive* step = Configs::TAchives.Find(data.key);
    // The chain ends when Next is 0 or names a step the table does not have.
    if (step == nullptr || step->Next == 0 || !Configs::TAchives.ContainsKey(step->Next)) {
        data.status = ACHIVE_STATUS_RECEIVED;
    } else {
        MoveTo(data, step->Next);
    }
    data.Save(StoreKey(type));
    if (DotManager* dots = DotManager::GetInstance()) dots->CheckAchiev();
    return true;
}

void AchiveData::Update(int type) {
    auto it = m_datas.find(type);
    if (it == m_datas.end() || it->second.status != ACHIVE_STATUS_RECEIVED) return;
    LocalData& data = it->second;
    const TAchive* step = Configs::TAchives.Find(data.key);
    if (step == nullptr || step->Next == 0 || !Configs::TAchives.ContainsKey(step->Next)) return;
    MoveTo(data, step->Next);
    data.Save(StoreKey(type));
}

}  // namespace pf::hub
