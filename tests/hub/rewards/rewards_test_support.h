#pragma once

#include "hub/rewards/achive_data.h"
#include "hub/rewards/login_data.h"
#include "hub/rewards/rewards.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/state/hub_test_support.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub::test {

// A hub engine with small task, achievement and sign-in tables and the profile started on the
// install day (2026-01-05).
class RewardsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        FillTables();
        GM::GetInstance().Init();
    }

    static void FillTables() {
        Configs::TTasks.Put("100101", {100101, 3, 20, "TXT_NO_30101"});
        Configs::TTasks.Put("100103", {100103, 7, 30, "TXT_NO_30103"});
        Configs::TTasks.Put("100105", {100105, 2, 50, "TXT_NO_30105"});
        Configs::TAchives.Put("101", {101, 1, 102, 5, 20, "TXT_NO_40101", "TXT_NO_40201"});
        Configs::TAchives.Put("102", {102, 1, 0, 10, 40, "TXT_NO_40101", "TXT_NO_40201"});
        Configs::TAchives.Put("201", {201, 2, 202, 3, 10, "TXT_NO_40102", "TXT_NO_40202"});
        Configs::TAchives.Put("202", {202, 2, 203, 5, 15, "TXT_NO_40102", "TXT_NO_40202"});
        Configs::TAchives.Put("203", {203, 2, 0, 8, 25, "TXT_NO_40102", "TXT_NO_40202"});
        for (int day = 1; day <= LoginData::kWeekDays; ++day) {
            Configs::TActivitys.Put(std::to_string(day),
                                    {day, day * 10, "TXT_NO_6000" + std::to_string(day)});
        }
    }

    // Moves the virtual wall clock to `days` after the install day, at `hour`.
    void GoToDay(int days, int hour = 10) {
        engine().clock().Set(Day(2026, 1, 5, hour).AddDays(days));
    }
};

}  // namespace pf::hub::test
