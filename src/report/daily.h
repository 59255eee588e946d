// The daily forest: one run a day that every player meets alike. Its seed is the date's (UTC),
// so that on one date every player meets the same wood, waves, arrows and potions for the same
// inputs, in the window and in the browser. A run's seed says which run it is: the daily seeds
// are a range of their own, one a day, and a free run never draws one, so that a kept daily
// resumed the next morning is still the daily of its date, with its own best.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ember {

class Random;

// Days since 1970-01-01 and back: "2027-01-05" is day 20823.
std::string DateText(long long day);
// A date written "YYYY-MM-DD" from 1970-01-01 to 9999-12-31, and only a day the calendar has.
std::optional<long long> ReadDate(std::string_view text);

// The daily run's seed of that day, from 1970-01-01 to 9999-12-31.
std::uint32_t DailySeed(long long day);
// The day whose daily run `seed` begins; nullopt for a free run's seed.
std::optional<long long> DailyDay(std::uint32_t seed);
// A free run's seed, drawn from `rng`: never a daily's.
std::uint32_t FreeSeed(Random& rng);

// The stored setting that keeps the best time of the run `seed` begins: "m" for a free run,
// "daily 2027-01-05" for that day's daily.
std::string BestKey(std::uint32_t seed);

}  // namespace ember
