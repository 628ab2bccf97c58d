/*
 * Turns instants into local dates and back by pure arithmetic on day numbers, where day 0 is
 * 1970-01-01. An instant has its offset added first, is split into a day and a second of that day,
 * and the day becomes a year, month and day; parsing runs the same path backwards and takes the
 * offset off at the end. Division rounds down throughout, so moments before 1970 follow the same
 * rules as later ones.
 */
#include "progress/local_time.h"

#include <cstdio>
#include <ctime>

namespace history {
namespace {

constexpr int kLongestOffset = 14 * 3600;  // the widest offset any zone uses

// Plain division rounds towards zero, which would put the second before 1970 in day 0. Here -1
// over 86400 gives quotient 0 with a remainder and differing signs, so the result is -1.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar. Counting in 400-year
// eras (146097 days each) keeps it exact without tables.
std::int64_t DaysFromDate(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March is month 0
    // The fraction gives the days before each month from March on: April is month 1, (153 + 2) / 5
    // = 31, the length of March.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 itself comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromDate; its constants and March-based months must stay in step with that
// function.
void DateFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = FloorDivide(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the era's final
    // day: 146096 - 100 + 4 - 1 = 145999 still gives year 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = static_cast<int>((5 * dayOfYear + 2) / 153);
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(std::int64_t year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Exactly `count` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        // Nothing here checks the length; ParseMoment has already fixed it at 25 characters, and
        // its last field ends at index 24.
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

Moment LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Moment{static_cast<std::int64_t>(now), static_cast<int>(local.tm_gmtoff)};
}

std::string FormatMoment(const Moment& moment) {
    std::int64_t year = 0;
    int month = 0, day = 0;
    const std::int64_t local = moment.unixSeconds + moment.utcOffsetSeconds;
    DateFromDays(FloorDivide(local, kSecondsPerDay), year, month, day);
    // Counted from the floored day, so it stays within 0 to 86399: local second -1 is day -1 at
    // 23:59:59.
    const std::int64_t secondOfDay = local - FloorDivide(local, kSecondsPerDay) * kSecondsPerDay;
    // The sign is printed separately, so hours and minutes come from the absolute value: -12600 is
    // 210 minutes, "-03:30".
    const int offsetMinutes = (moment.utcOffsetSeconds < 0 ? -moment.utcOffsetSeconds : moment.utcOffsetSeconds) / 60;
    char text[64];  // room for any 64-bit year, so nothing is ever cut
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", static_cast<long long>(year),
                  month, day, static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60), moment.utcOffsetSeconds < 0 ? '-' : '+',
                  offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::optional<Moment> ParseMoment(std::string_view text) {
    // 2026-12-17T09:30:00+09:00
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || (text[19] != '+' && text[19] != '-') || text[22] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const int offsetHours = Digits(text, 20, 2), offsetMinutes = Digits(text, 23, 2);
    // A field that is not all digits arrives as -1 and fails its lower bound. The month is tested
    // before DaysInMonth uses it.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || offsetHours < 0 ||
        offsetMinutes < 0 || offsetMinutes > 59)
        return std::nullopt;
    const int offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[19] == '-' ? -1 : 1);
    // Two digits allow up to 99 hours, so the range is checked here: +14:00 passes, +14:01 does
    // not.
    if (offset > kLongestOffset || offset < -kLongestOffset) return std::nullopt;
    const std::int64_t local = DaysFromDate(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return Moment{local - offset, offset};
}

// The offset goes in before the division: 16:00 UTC at +09:00 is already 01:00 of the next day.
std::int64_t LocalDay(const Moment& moment) {
    return FloorDivide(moment.unixSeconds + moment.utcOffsetSeconds, kSecondsPerDay);
}

std::int64_t WeekStart(std::int64_t day) {
    // 1970-01-01 was a Thursday, three days after a Monday.
    return day - (day + 3 - FloorDivide(day + 3, 7) * 7);
}

void MonthAndDay(std::int64_t day, int& month, int& dayOfMonth) {
    std::int64_t year = 0;
    DateFromDays(day, year, month, dayOfMonth);
}

}  // namespace history
