// The daily forest and the run history: dates and the seeds they give, a daily's best kept
// apart from the free runs' "m", the share line and the history's entry of an ended run, the
// entries this game refuses to read, and the Runs panel's day lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/public/engine/random.h"
#include "player/contador.h"
#include "report/daily.h"
#include "report/run_history.h"
#include "report/run_report.h"
#include "support/test_scene.h"
#include "ui/runs_panel.h"
#include "ui/share_button.h"

namespace ember::test {
namespace {

// Days count from 1970-01-01 as 0, and each pair is checked in both directions. For 2000-02-29, 30
// years of 365 days plus 7 leap days make 10957, and 59 more days into the year give 11016.
TEST(DailyDates, ReadAndWriteTheDaysOfTheCalendar) {
    const struct {
        const char* text;
        long long day;
    } days[] = {{"1970-01-01", 0}, {"2000-02-29", 11016}, {"2027-01-05", 20823}, {"2028-12-31", 21549},
                {"9999-12-31", 2932896}};
    for (const auto& d : days) {
        EXPECT_EQ(ReadDate(d.text), d.day) << d.text;
        EXPECT_EQ(DateText(d.day), d.text);
    }
    // 2100 is no leap year, being divisible by 100 but not by 400. The others are a month or day
    // out of range, a missing zero, a sign, a day before 0, a trailing space, missing dashes and
    // no text at all.
    for (const char* wrong : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-1-05", "+027-01-05",
                              "1969-12-31", "2027-01-05 ", "20270105", ""})
        EXPECT_FALSE(ReadDate(wrong)) << wrong;
}

TEST(DailySeeds, NameTheirDayAndAFreeRunNeverDrawsOne) {
    const long long day = *ReadDate("2027-01-05");
    EXPECT_EQ(DailyDay(DailySeed(day)), day);
    EXPECT_EQ(BestKey(DailySeed(day)), "daily 2027-01-05");
    // The seeds just outside the first and the last day, 0 and 2932896, name no day, which pins
    // both ends of the daily range.
    EXPECT_EQ(DailyDay(DailySeed(0) - 1), std::nullopt);
    EXPECT_EQ(DailyDay(DailySeed(2932896) + 1), std::nullopt);
    EXPECT_EQ(BestKey(1), "m");
    // A generator whose next number is a daily's seed: the free run's seed is the one after it.
    std::uint32_t s = 0;
    while (!DailyDay(Random(s).NextSeed())) ++s;
    // Two generators with the same seed run in step. Dropping one number from the second leaves it
    // at the number FreeSeed must return after passing over the daily's seed.
    Random rng(s), same(s);
    same.NextSeed();
    EXPECT_EQ(FreeSeed(rng), same.NextSeed());
}

// The level, begun with `seed`, ended on `seconds` of the clock.
class EndedRun : public ::testing::Test {
protected:
    // The seed is set before the scene loads, and the clock and report are filled only after its
    // first frame, on the newly loaded objects. A failed ASSERT_TRUE here leaves Play, not the
    // test that called it.
    void Play(std::uint32_t seed, float seconds) {
        t.engine().Rng().Seed(seed);
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene("level", problems));
        t.Frames(1);
        t.Find("Clock")->Find<Contador>()->fTimer = seconds;
        report().kills = 612;
        report().level = 28;
        // This name comes back as "by" in the history entry.
        report().MageHit("Orc", 0.5f, -1);
        report().RunEnded(RunEnd::Death);
        t.Find("Clock")->Find<Contador>()->stop();
        t.Frames(1);
    }
    // Looked up on each call, because every Play loads the scene again.
    RunReport& report() { return *t.Find("RunReport")->Find<RunReport>(); }

    TestScene t;
    const long long day = *ReadDate("2027-01-05");
};

TEST_F(EndedRun, ADailysBestIsKeptUnderItsDateAndTheFreeBestApart) {
    Play(DailySeed(day), 300);
    EXPECT_EQ(t.engine().Settings().Find("daily 2027-01-05"), 300);
    EXPECT_EQ(t.engine().Settings().Find("m"), std::nullopt);
    // 200 is less than the daily's 300 and still becomes the free best, which it could not if both
    // shared one key.
    Play(7, 200);
    EXPECT_EQ(t.engine().Settings().Find("m"), 200);
    Play(DailySeed(day), 100);  // not beaten: the day's best stays
    EXPECT_EQ(t.engine().Settings().Find("daily 2027-01-05"), 300);
    EXPECT_EQ(t.engine().Settings().Find("m"), 200);
}

TEST_F(EndedRun, SaysItsShareLineAndGoesIntoTheHistory) {
    // The entry's "date" comes from this day, 2027-01-06, while its "daily" comes from the seed
    // and stays 2027-01-05.
    t.engine().SetUtcDay(day + 1);  // a daily resumed and ended the morning after
    Play(DailySeed(day), 462.4f);
    EXPECT_EQ(ShareText(report(), DailySeed(day)), "Emberwood daily 2027-01-05: 7:42, level 28, 612 kills");
    // The same report gives the free line here: the seed passed in, not the run, decides whether a
    // day is named.
    EXPECT_EQ(ShareText(report(), 7), "Emberwood: 7:42, level 28, 612 kills");
    report().kills = 1;
    EXPECT_EQ(ShareText(report(), 7), "Emberwood: 7:42, level 28, 1 kill");

    const std::vector<RunEntry> runs = ReadHistory(t.engine().History());
    ASSERT_EQ(runs.size(), 1u);
    // The seconds are the float 462.4 widened to a double, hence the long fraction; the share line
    // shows the same time as 7:42.
    EXPECT_EQ(RunEntryJson(runs[0]), R"({"best":"none","by":"Orc","daily":"2027-01-05","date":"2027-01-06",)"
                                     R"("ended":"death","kills":612,"level":28,"seconds":462.3999938964844})");
}

TEST(RunEntries, ThisGameReadsOnlyWhatItWrites) {
    const RunEntry run{"2027-01-05", "", 61.5f, 7, 90, HitSource::Wolf, RunEnd::LevelEnd, ""};
    const std::optional<RunEntry> back = ReadRunEntry(RunEntryJson(run));
    ASSERT_TRUE(back);
    EXPECT_EQ(RunEntryJson(*back), RunEntryJson(run));
    // Leaves out "daily" and "by", so an entry must be readable without either.
    const char* base = R"("date":"2027-01-05","seconds":61.5,"level":7,"kills":90,"best":"wolf","ended":"death")";
    EXPECT_TRUE(ReadRunEntry("{" + std::string(base) + "}"));
    for (const std::string wrong : {R"("date":"2027-02-30")", R"("daily":"tomorrow")", R"("best":"dragon")",
                                    R"("ended":"boredom")", R"("kills":"many")", R"("seconds":-1)", R"("by":3)",
                                    R"("level":0)"}) {
        // The update replaces or adds one field of an entry accepted just above, so a refusal can
        // only come from that field.
        nlohmann::json j = nlohmann::json::parse("{" + std::string(base) + "}");
        j.update(nlohmann::json::parse("{" + wrong + "}"));
        EXPECT_FALSE(ReadRunEntry(j.dump())) << wrong;
    }
    // Well-formed JSON is not enough: the first lacks the other required fields, and the second is
    // an array, not an object.
    EXPECT_FALSE(ReadRunEntry(R"({"date":"2027-01-05"})"));
    EXPECT_FALSE(ReadRunEntry("[1]"));
}

TEST(RunsPanelDays, TheLatestDayFirstWithItsDailyBeside) {
    auto run = [](const char* date, const char* daily, float seconds) {
        return RunEntry{date, daily, seconds, 1, 0, HitSource::None, RunEnd::Death, ""};
    };
    // The fourth run is the daily of 01-05 played on 01-06, so the date it was played and the date
    // of its daily differ.
    const std::vector<RunEntry> runs = {run("2027-01-04", "", 100),           run("2027-01-05", "2027-01-05", 90),
                                        run("2027-01-05", "", 150),           run("2027-01-06", "2027-01-05", 200),
                                        run("2027-01-03", "", 10)};
    // A day's best goes by the date played, its daily by the daily's own date. The 200 s run is
    // therefore the best of 01-06 and also the daily of 01-05, beating 90 s, while the best of
    // 01-05 is 150 s, or 2:30. The limit of 3 leaves out 01-03.
    EXPECT_EQ(RunsPanel::DayTexts(runs, 3), (std::vector<std::string>{"2027-01-06: best 3:20",
                                                                      "2027-01-05: best 2:30, daily 3:20",
                                                                      "2027-01-04: best 1:40"}));
    // The row shows the day the run was played, 01-06, even though its daily is that of 01-05.
    EXPECT_EQ(RunsPanel::Columns(runs[3]),
              (std::array<std::string, RunRow::kColumns>{"01-06 Daily", "3:20", "1", "0", "Nothing yet", "fell"}));
}

}  // namespace
}  // namespace ember
