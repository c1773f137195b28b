/*
 * The reward stores are started here and hooked to the day-change timer and the achievement sink.
 * The hooks capture nothing and look their targets up when they run, so they reach whichever
 * store, badge manager or dialog is current by then. The description gathers the same stores into
 * JSON, joining each record with the table row its key points to.
 */
#include "hub/rewards/rewards.h"

#include "hub/rewards/achive_data.h"
#include "hub/rewards/dot_manager.h"
#include "hub/rewards/login_data.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/timer/global_timer.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

struct LoginRewardsDialog {
    std::function<void()> show;
};

LoginRewardsDialog& Dialog() {
    // Held in the engine's context, so the dialog may be set before or after InitializeRewards
    // runs.
    return Engine::current().context().GetOrCreate<LoginRewardsDialog>(
        [] { return new LoginRewardsDialog(); });
}

nlohmann::json Record(const LocalData& data) {
    return {{"value", data.value}, {"key", data.key}, {"status", data.status}};
}

nlohmann::json Badge(const Ref<GameObject>& dot) {
    // A badge whose object is gone is reported as off.
    const GameObject* live = dot.get();
    return live != nullptr && live->activeSelf();
}

}  // namespace

void SetShowLoginRewards(std::function<void()> show) {
    Dialog().show = std::move(show);
}

void InitializeRewards() {
    TaskData::Initialize();
    AchiveData::Initialize();
    LoginData::Initialize();

    GlobalTimer& timer = GlobalTimer::GetInstance();
    timer.resetTasks = [] { TaskData::GetInstance().Reset(); };
    timer.runSerialDay = [] { LoginData::GetInstance().RunSerialDay(); };
    timer.checkBadges = [] {
        if (DotManager* dots = DotManager::GetInstance()) dots->Check();
    };
    timer.showLoginRewards = [] {
        // Calling an empty std::function throws, so an unset dialog is skipped.
        if (const auto& show = Dialog().show) show();
    };
    GM::GetInstance().SetAchievementSink([](int type, int value, bool isMerge) {
        AchiveData::GetInstance().Add(type, value, isMerge);
    });

    // This comes after LoginData::Initialize and reads the stored week directly, without waiting
    // for the timer's day change.
    if (!GM::GetInstance().IsNewUser()) LoginData::GetInstance().RunSerialDay();
}

void StartTaskCounting() {
    // The tables are loaded only when the task table is empty, so a later call does not load them
    // again. They come before the store because its tasks are counted against them.
    if (Configs::TTasks.empty()) Configs::LoadConfig();
    TaskData::GetInstance();
}

nlohmann::json DescribeRewards() {
    nlohmann::json tasks = nlohmann::json::object();
    // GetInstance creates a store that does not exist yet, so asking for the description can
    // itself start the stores.
    for (const auto& [id, data] : TaskData::GetInstance().records()) {
        nlohmann::json entry = Record(data);
        const TTask* task = Configs::TTasks.Find(data.key);
        // A key the table does not have gives a target and reward of 0, and the record's own
        // numbers still appear.
        entry["target"] = task != nullptr ? task->Value : 0;
        entry["reward"] = task != nullptr ? task->Item : 0;
        tasks[id] = entry;
    }
    nlohmann::json achievements = nlohmann::json::object();
    for (const auto& [type, data] : AchiveData::GetInstance().records()) {
        nlohmann::json entry = Record(data);
        const TAchive* step = Configs::TAchives.Find(data.key);
        entry["target"] = step != nullptr ? step->Value : 0;
        entry["reward"] = step != nullptr ? step->Item : 0;
        entry["Next"] = step != nullptr ? step->Next : 0;
        achievements[std::to_string(type)] = entry;
    }
    const LoginData& login = LoginData::GetInstance();
    // The date is given as its stored text, with "-1" when there is none; GetLastLoginTime would
    // turn that into a real date. The day list goes through GetSignInData and so has seven entries
    // even when nothing is stored.
    const nlohmann::json signIn = {
        {LoginData::kSerialLoginKey, login.GetSerialLoginCount()},
        {LoginData::kLastLoginKey, PlayerPrefs::GetString(LoginData::kLastLoginKey, "-1")},
        {LoginData::kSignDataKey, login.GetSignInData()},
        {"waitingDay", login.WaitingDay()},
    };
    // Stays null when no badge manager is live, which tells that case apart from badges that are
    // all off.
    nlohmann::json badges = nullptr;
    if (const DotManager* dots = DotManager::GetInstance()) {
        badges = {{"task", Badge(dots->m_taskDot)},
                  {"achievement", Badge(dots->m_achievDot)},
                  {"login", Badge(dots->m_loginDot)}};
    }
    return {
        {"tasks", tasks}, {"achievements", achievements}, {"signIn", signIn}, {"badges", badges}};
}

}  // namespace pf::hub
