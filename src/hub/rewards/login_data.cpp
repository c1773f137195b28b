/*
 * RunSerialDay drives the sign-in week from three stored values: the day count, the date of the
 * last sign-in and the list of day states. It compares the date with the engine's clock, then
 * continues the week, restarts it or leaves it alone. The list is read and rewritten as a whole,
 * and WaitingDay searches it for a reward not yet taken.
 */
#include "hub/rewards/login_data.h"

#include "hub/state/gm.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

DateTime Now() {
    return Engine::current().clock().Now();
}

}  // namespace

LoginData& LoginData::GetInstance() {
    return Engine::current().context().GetOrCreate<LoginData>([] { return new LoginData(); });
}

void LoginData::Initialize() {
    GetInstance();
}

void LoginData::RunSerialDay() {
    const int status = GetSerialStatus();
    if (status == 0) return;
    int count = 1;
    if (status == 1) {
        // The week does not move past a reward not taken yet.
        if (WaitingDay() != 0) return;
        // After the seventh day the week starts again; so does a damaged count past it (up to
        // 2147483647, which has no next day).
        const int last = GetSerialLoginCount();
        if (last >= kWeekDays) {
            ResetSignData();
        } else {
            // After day 3 was signed in yesterday and its reward taken, last is 3 and day 4 begins
            // waiting.
            count = last + 1;
        }
    } else {
        // A missed day clears the whole list, including a reward still waiting, and the count
        // starts again at 1.
        ResetSignData();
    }
    SetSerialLoginCount(count);
    SaveLastLoginTime(false);
    // This must follow any reset above, which would wipe the waiting mark.
    SetSignInData(count, kDayWaiting);
}

int LoginData::GetSerialStatus() const {
    // Tested before the date, so a first sign-in goes ahead whatever date is stored.
    if (GetSerialLoginCount() == 0) return 1;
    const long long days = GM::WholeDaysBetween(GetLastLoginTime(), Now());
    if (days == 0) return 0;
    // Any other difference, a negative one after the clock was set back included, counts as a
    // missed day.
    return days == 1 ? 1 : -1;
}

int LoginData::GetSerialLoginCount() const {
    return PlayerPrefs::GetInt(kSerialLoginKey, 0);
}

void LoginData::SetSerialLoginCount(int count) {
    PlayerPrefs::SetInt(kSerialLoginKey, count);
}

std::vector<int> LoginData::GetSignInData() const {
    // Days the text does not reach keep this state: "2,2,1" reads as 2,2,1,0,0,0,0. Items past the
    // seventh are ignored.
    std::vector<int> days(kWeekDays, kDayNothing);
    const std::string text = PlayerPrefs::GetString(kSignDataKey, "-1");
    size_t start = 0;
    for (int i = 0; i < kWeekDays && start <= text.size(); ++i) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        const std::optional<int> value =
            ParseInt(std::string_view(text).substr(start, end - start));
        // "-1" (nothing stored yet) and anything that is not a day's state read as nothing.
        if (value && *value >= kDayNothing && *value <= kDayTaken) days[i] = *value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return days;
}

void LoginData::SetSignInData(int id, int value) {
    std::vector<int> days = GetSignInData();
    // An id outside 1 to 7 writes nothing.
    if (id < 1 || id > static_cast<int>(days.size())) return;
    days[id - 1] = value;
    std::string text;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(days[i]);
    }
    PlayerPrefs::SetString(kSignDataKey, text);
}

void LoginData::ResetSignData() {
    PlayerPrefs::SetString(kSignDataKey, "0,0,0,0,0,0,0");
}

DateTime LoginData::GetLastLoginTime() const {
    return GM::ParseStoredDate(PlayerPrefs::GetString(kLastLoginKey, "-1"));
}

void LoginData::SaveLastLoginTime(bool newUser) {
    // For a new user the date lies far in the past, so it cannot be taken for a sign-in made
    // today.
    PlayerPrefs::SetString(kLastLoginKey, newUser ? "1970-1-1" : GM::FormatStoredDate(Now()));
}

int LoginData::WaitingDay() const {
    const std::vector<int> days = GetSignInData();
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i] == kDayWaiting) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace pf::hub
