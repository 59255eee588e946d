/*
 * Maps calendar days to run seeds and back, with days counted from 1970-01-01. Each daily seed is
 * a fixed base plus the day number; DailyDay recognises that range, FreeSeed draws around it, and
 * BestKey gives each daily its own key while the other seeds share one.
 */
#include "report/daily.h"

#include <cstdio>

#include "platform/public/engine/random.h"

namespace ember {

namespace {

constexpr std::uint32_t kFirstDailySeed = 0xDA000000u;  // the daily of 1970-01-01
constexpr long long kLastDay = 2932896;                  // 9999-12-31

struct Civil {
    long long year;
    int month;
    int day;
};

// The proleptic Gregorian calendar, counted in 400-year eras from 0000-03-01.
long long DayOf(const Civil& c) {
    // January and February count towards the year before, which puts the leap day at the end of
    // the counted year.
    const long long y = c.year - (c.month <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March: for 1 April the month term is 1, so (153 + 2) / 5 + 1 − 1 = 31.
    const long long doy = (153 * (c.month + (c.month > 2 ? -3 : 9)) + 2) / 5 + c.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilOf(long long day) {
    day += 719468;
    const long long era = (day >= 0 ? day : day - 146096) / 146097;
    const long long doe = day - era * 146097;
    // Takes leap days out before dividing: day 1460, the last of the fourth year, gives 1459 / 365
    // = 3, where 1460 / 365 would give 4.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Digits only: no sign, no blank.
std::optional<long long> Digits(std::string_view text) {
    // Empty text would give 0; ReadDate checks the length first and passes four or two characters.
    long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string DateText(long long day) {
    const Civil c = CivilOf(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::optional<long long> ReadDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<long long> y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)),
                                   d = Digits(text.substr(8, 2));
    if (!y || !m || !d || *y < 1970 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    const long long day = DayOf({*y, int(*m), int(*d)});
    if (DateText(day) != text) return std::nullopt;  // 2027-02-30 is no day
    return day;
}

std::uint32_t DailySeed(long long day) { return kFirstDailySeed + std::uint32_t(day); }

std::optional<long long> DailyDay(std::uint32_t seed) {
    // Both ends belong to the range: the base itself is day 0, and the base plus kLastDay is still
    // a daily.
    if (seed < kFirstDailySeed || seed - kFirstDailySeed > kLastDay) return std::nullopt;
    return seed - kFirstDailySeed;
}

std::uint32_t FreeSeed(Random& rng) {
    for (;;)
        if (const std::uint32_t seed = rng.NextSeed(); !DailyDay(seed)) return seed;
}

std::string BestKey(std::uint32_t seed) {
    const std::optional<long long> day = DailyDay(seed);
    return day ? "daily " + DateText(*day) : "m";
}

}  // namespace ember
