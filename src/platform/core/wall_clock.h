#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

// A local civil date and time, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same (local) calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    // Days since 1970-01-01.
    int64_t DayNumber() const;
    // 0 = Sunday.
    int DayOfWeek() const;
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime AddDays(int64_t d) const { return FromSeconds(ToSeconds() + d * 86400); }

    // "yyyy-MM-dd".
    std::string ToDateString() const;
    // "yyyy-MM-ddTHH:mm:ss".
    std::string ToIsoString() const;
    // Accepts "yyyy-M-d", "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss" (or a space before the time);
    // none for anything else, including impossible dates such as "2026-13-45".
    static std::optional<DateTime> Parse(const std::string& text);
    static bool IsValid(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    // clang-tidy 14 reads the comparison's rewritten `< 0` as a null pointer.
    auto operator<=>(const DateTime&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The wall clock: real local time, or a virtual clock that moves only when told (headless).
class WallClock {
public:
    WallClock() = default;
    void SetVirtual(DateTime start);
    void SetReal();
    bool isVirtual() const { return virtual_; }
    DateTime Now() const;
    void Set(DateTime now);
    void Advance(double seconds);

private:
    bool virtual_ = false;
    // Whole microseconds, so frame steps add up exactly at any date.
    int64_t virtualMicros_ = 0;
    double realOffset_ = 0;  // added to the real clock after a Set/Advance in real mode
};

}  // namespace pf
