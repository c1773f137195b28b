#pragma once

#include <string>
#include <vector>

#include "platform/core/wall_clock.h"

namespace pf::hub {

// The daily sign-in: a week of seven days, each paying its reward once. Everything is in the
// stored settings; the object holds nothing. One instance per engine.
class LoginData {
public:
    static constexpr const char* kSerialLoginKey = "LocalData_SerialLogin";
    static constexpr const char* kLastLoginKey = "LocalData_LastLogin";
    static constexpr const char* kSignDataKey = "LocalData_SignData";
    static constexpr int kWeekDays = 7;
    // A day's state in the sign-in list.
    static constexpr int kDayNothing = 0, kDayWaiting = 1, kDayTaken = 2;

    static LoginData& GetInstance();
    static void Initialize();

    LoginData(const LoginData&) = delete;
    LoginData& operator=(const LoginData&) = delete;

    // Moves the week on when a new day has begun (at start-up and at the day change).
    void RunSerialDay();
    // 1 never signed in or signed in yesterday, 0 signed in today, -1 a day was missed.
    int GetSerialStatus() const;
    // The day of the week signed in last, 1 to 7; 0 before the first sign-in.
    int GetSerialLoginCount() const;
    void SetSerialLoginCount(int count);
    // Seven states, one per day; an unreadable item reads as 0.
    std::vector<int> GetSignInData() const;
    // Sets day `id` (from 1) when the list has it.
    void SetSignInData(int id, int value);
    void ResetSignData();
    // Midnight of the last sign-in day (now when none is stored).
    DateTime GetLastLoginTime() const;
    void SaveLastLoginTime(bool newUser);

    // The first day whose reward waits, 1 to 7, or 0.
    int WaitingDay() const;

private:
    LoginData() = default;
};

}  // namespace pf::hub
