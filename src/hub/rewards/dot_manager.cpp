/*
 * Each badge is switched on or off from the state of its store, worked out anew at every check.
 * Start runs the achievement and task checks once, and other code reaches the live manager through
 * GetInstance to repeat them. The sign-in badge is outside Check and changes only through
 * CheckLogin.
 */
#include "hub/rewards/dot_manager.h"

#include "hub/rewards/achive_data.h"
#include "hub/rewards/login_data.h"
#include "hub/rewards/task_data.h"
#include "hub/state/constant.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf::hub {

void DotManager::Awake() {
    instance = this;
}

void DotManager::Start() {
    Check();
}

void DotManager::OnDestroy() {
    // Cleared only if still this one, so a manager that has since taken its place stays
    // registered.
    if (instance.get() == this) instance = nullptr;
}

void DotManager::Check() {
    CheckAchiev();
    CheckTask();
}

void DotManager::CheckAchiev() {
    // Only a running hub has the store; the badge must not make one.
    const AchiveData* store = Engine::current().context().Find<AchiveData>();
    bool any = false;
    for (const int type : Constant::ACHIVE_TYPES) {
        // Counts only rewards waiting to be taken; a received step does not light the badge.
        any = any || (store != nullptr && store->isFinised(type));
    }
    SetActive(m_achievDot, any);
}

void DotManager::CheckTask() {
    const TaskData* store = Engine::current().context().Find<TaskData>();
    bool any = false;
    for (const int id : Constant::TASK_IDS) any = any || (store != nullptr && store->isFinised(id));
    SetActive(m_taskDot, any);
}

void DotManager::CheckLogin() {
    SetActive(m_loginDot, LoginData::GetInstance().WaitingDay() != 0);
}

}  // namespace pf::hub
