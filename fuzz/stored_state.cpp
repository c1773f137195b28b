// The hub's stored dates and lists (src/hub/state and the stores that build on it): the
// install day, the day timer's day, the sign-in week and its last day, the skin trials, the
// score lists, the reward records ("type,value,key,status") and the video gate's times, put into
// an in-memory store as damaged or hostile values, then read by the services as the hub starts
// them, through a day change and by their getters, and added to by a little progress.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "hub/rewards/achive_data.h"
#include "hub/rewards/login_data.h"
#include "hub/rewards/rewards.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "hub/timer/global_timer.h"
#include "platform/core/engine.h"
#include "platform/core/wall_clock.h"
#include "platform/prefs/player_prefs.h"
#include "quiet_log.h"
#include "shipped_tables.h"

namespace {

struct StoredKey {
    const char* name;
    bool isInt;
};

// Every stored value of the hub's state that is read back, by its stored type.
constexpr std::array<StoredKey, 30> kKeys = {{
    {"LocalData_Timer", false},
    {"LocalData_LastLogin", false},
    {"LocalData_SignData", false},
    {"LocalData_SerialLogin", true},
    {"LocalData_InitTime", false},
    {"LocalData_SkinFreeTime", false},
    {"LocalData_SkinData", false},
    {"LocalData_SkinID", true},
    {"LocalData_OldScore", false},
    {"LocalData_Record_Score", false},
    {"LocalData_G003_Record_Score_1", false},
    {"LocalData_PreVedioTime", false},
    {"LocalData_PreInsertTime", false},
    {"LocalData_Diamond", true},
    {"LocalData_Lv", true},
    {"LocalData_Exp", true},
    {"LocalData_GameId", true},
    {"LocalData_FirstShare", true},
    {"LocalData_IsFirstFinish", true},
    {"LocalData_Task_100101", false},
    {"LocalData_Task_100102", false},
    {"LocalData_Task_100103", false},
    {"LocalData_Task_100104", false},
    {"LocalData_Task_100105", false},
    {"LocalData_Achive_1", false},
    {"LocalData_Achive_2", false},
    {"LocalData_Achive_3", false},
    {"LocalData_Achive_5", false},
    {"LocalData_Achive_6", false},
    {"LocalData_FirstGame", true},
}};

// A little of the day's progress on top of what is stored: experience, diamonds, a task step and
// an achievement step.
void Progress(pf::hub::GM& gm) {
    gm.AddExp(60);
    gm.AddDiamond(5, false);
    gm.ConsumeGEM(1);
    for (int task = 100101; task <= 100105; ++task)
        pf::hub::TaskData::GetInstance().Add(task, 1, true);
    for (int kind = 1; kind <= 6; ++kind) pf::hub::AchiveData::GetInstance().Add(kind, 1, true);
}

void ReadEverything(pf::hub::GM& gm) {
    for (int game = 0; game <= 4; ++game) {
        static_cast<void>(gm.GetScore(game));
        static_cast<void>(gm.GetScoreRecord(game));
    }
    static_cast<void>(gm.GetG003ScoreRecord(1));
    static_cast<void>(gm.GetSkinData());
    for (int skin = 0; skin <= 3; ++skin) static_cast<void>(gm.GetSkinFreeTime(skin));
    static_cast<void>(gm.IsNewUser());
    pf::hub::LoginData& login = pf::hub::LoginData::GetInstance();
    static_cast<void>(login.GetSerialStatus());
    static_cast<void>(login.WaitingDay());
    static_cast<void>(pf::hub::DescribeRewards());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    FuzzedDataProvider input(data, size);
    const pf::fuzz::ShippedTables& tables = pf::fuzz::ShippedTables::Get();
    pf::EngineConfig config;
    config.now = pf::DateTime{2026, 12, 22, 10, 0, 0};
    pf::Engine engine(config);
    tables.PutInto();
    while (input.remaining_bytes() > 0) {
        const StoredKey& key = kKeys[input.ConsumeIntegralInRange<size_t>(0, kKeys.size() - 1)];
        if (key.isInt) {
            pf::PlayerPrefs::SetInt(key.name, input.ConsumeIntegral<int>());
        } else {
            const std::string value = input.ConsumeRandomLengthString(48);
            // The stored dates are read by DateTime::Parse: a date it accepts writes back the same.
            if (const auto date = pf::DateTime::Parse(value)) {
                const auto again = pf::DateTime::Parse(date->ToIsoString());
                if (!again || !(*again == *date)) pf::fuzz::Fail("a date does not read back");
            }
            pf::PlayerPrefs::SetString(key.name, value);
        }
    }
    // The hub's start, in its bootstrap's order.
    pf::hub::GM& gm = pf::hub::GM::GetInstance();
    gm.Init();
    pf::hub::GlobalTimer::Initialize();
    pf::hub::AdsManager::Initialize();
    pf::hub::InitializeRewards();
    pf::hub::GlobalTimer& timer = pf::hub::GlobalTimer::GetInstance();
    timer.Update();
    ReadEverything(gm);
    Progress(gm);
    // The next day: the daily reset and the skin trials' end.
    engine.clock().Advance(86400.0);
    timer.Update();
    gm.ResetSkinFreeTime();
    pf::hub::AdsManager::GetInstance().RefreshRewardTime();
    pf::hub::AdsManager::GetInstance().PlayTransiformGroundAds();
    ReadEverything(gm);
    return 0;
}
