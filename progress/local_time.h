// Local wall-clock moments as the history keeps them: an instant and the offset in force.
//
// A finished drill is stamped with LocalNow() and written with FormatMoment as local time
// with its offset, "2026-12-17T09:30:00+09:00"; ParseMoment reads exactly that form back.
// Everything that asks "which day" or "which week" takes a Moment, so tests and the records
// page pass a fixed one; LocalNow is the only place that reads the wall clock and time zone.
// Days are counted in the local calendar of the moment itself; weeks start on Monday.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace history {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// An instant as a local clock showed it.
struct Moment {
    std::int64_t unixSeconds = 0;  // seconds since 1970-01-01T00:00:00Z
    int utcOffsetSeconds = 0;      // local time minus UTC at that instant, e.g. +32400
};

Moment LocalNow();                                       // wall clock in the process's time zone
std::string FormatMoment(const Moment& moment);          // "YYYY-MM-DDThh:mm:ss+hh:mm"
std::optional<Moment> ParseMoment(std::string_view text);  // that exact form; empty if not
std::int64_t LocalDay(const Moment& moment);             // local calendar day, 0 = 1970-01-01
std::int64_t WeekStart(std::int64_t day);                // the Monday on or before the day
void MonthAndDay(std::int64_t day, int& month, int& dayOfMonth);  // for axis labels

}  // namespace history
