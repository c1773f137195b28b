/*
 * Converts between calendar fields and seconds counted from 1970-01-01, and tells the current
 * local time. The conversions are plain arithmetic on 86400-second days and know no time zone.
 * WallClock builds on them in two modes: a virtual count of microseconds, or the system's local
 * time plus an offset. Set and Advance change whichever of the two the current mode uses, and Now
 * rounds down to a whole second.
 */
#include "platform/core/wall_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace pf {
namespace {

// Days from civil, proleptic Gregorian (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end: 2000-02-29 belongs to year
    // 1999 here.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 falls in era
    // -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March, with March as month 0 and February as 11: 1 April gives 155 / 5 + 1 - 1
    // = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their calendar year
    // back.
    year = static_cast<int>(y + (month <= 2));
}

double RealLocalSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t t = ts.tv_sec;
    tm local{};
    localtime_r(&t, &local);
    const DateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
    // The local fields are counted as if they had no zone, so the result follows the wall clock,
    // including its jumps at daylight saving changes.
    return static_cast<double>(dt.ToSeconds()) + ts.tv_nsec / 1e9;
}

}  // namespace

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t DateTime::ToSeconds() const {
    return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Keeps the time of day positive before 1970: -1 becomes day -1 with 86399 seconds left,
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest % 3600 / 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

int DateTime::DayOfWeek() const {
    const int64_t z = DayNumber();
    // 0 is Sunday. The remainder can be negative for early dates: day -5 gives -1, which becomes
    // 6, Saturday.
    const int64_t w = (z + 4) % 7;  // 1970-01-01 was a Thursday
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

bool DateTime::IsValid(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

std::string DateTime::ToDateString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime dt;
    int consumed = 0;
    // %n isn't counted in the result, so 3 means all fields were read. One-digit months and days
    // pass, as in "2024-1-5".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &dt.year, &dt.month, &dt.day, &consumed) != 3) {
        return std::nullopt;
    }
    // sscanf skips leading spaces and takes a sign; this refuses both.
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    if (!rest.empty()) {
        if (rest[0] != 'T' && rest[0] != ' ') return std::nullopt;
        int used = 0;
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d:%2d%n", &dt.hour, &dt.minute, &dt.second,
                        &used) != 3 ||
            static_cast<size_t>(used) + 1 != rest.size()) {
            return std::nullopt;
        }
        if (dt.hour < 0 || dt.hour > 23 || dt.minute < 0 || dt.minute > 59 || dt.second < 0 ||
            dt.second > 59) {
            return std::nullopt;
        }
    }
    if (!IsValid(dt.year, dt.month, dt.day)) return std::nullopt;
    return dt;
}

void WallClock::SetVirtual(DateTime start) {
    virtual_ = true;
    virtualMicros_ = start.ToSeconds() * 1'000'000;
}

void WallClock::SetReal() {
    virtual_ = false;
    realOffset_ = 0;
}

DateTime WallClock::Now() const {
    if (virtual_) {
        // Rounds down, as division alone would turn -1 microsecond into second 0 instead of -1.
        const int64_t seconds =
            virtualMicros_ / 1'000'000 - (virtualMicros_ % 1'000'000 < 0 ? 1 : 0);
        return DateTime::FromSeconds(seconds);
    }
    return DateTime::FromSeconds(
        static_cast<int64_t>(std::floor(RealLocalSeconds() + realOffset_)));
}

void WallClock::Set(DateTime now) {
    if (virtual_) {
        virtualMicros_ = now.ToSeconds() * 1'000'000;
    } else {
        // Stores only the distance to the system clock, so time runs on from `now`.
        realOffset_ = static_cast<double>(now.ToSeconds()) - RealLocalSeconds();
    }
}

void WallClock::Advance(double seconds) {
    if (virtual_) {
        // Each step is rounded to a whole microsecond: 1/60 s adds 16667, so sixty such steps add
        // 1000020.
        virtualMicros_ += std::llround(seconds * 1e6);
    } else {
        realOffset_ += seconds;
    }
}

}  // namespace pf
