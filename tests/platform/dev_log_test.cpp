// The development log keeps every line for tests and scenario files; stderr gets the problems
// always and the game's own lines only in a developer's run.
#include "platform/public/engine/dev_log.h"

#include <gtest/gtest.h>

namespace ember::test {
namespace {

TEST(DevLog, ThePlayersRunEchoesProblemsButNotTheGamesOwnLines) {
    struct Case {
        bool developerRun;
        const char* echoed;
    };
    for (const Case c :
         {Case{false, "error: broken reference\n"}, Case{true, "c\nerror: broken reference\na\n"}}) {
        DevLog log;
        log.SetDeveloperRun(c.developerRun);
        ::testing::internal::CaptureStderr();
        log.WriteDev("c");
        log.Write("error: broken reference");
        log.WriteDev("a");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.echoed)
            << "developer's run: " << c.developerRun;
        EXPECT_EQ(log.TakeNew(), (std::vector<std::string>{"c", "error: broken reference", "a"}))
            << "every line is kept for `log`";
    }
}

TEST(DevLog, WithoutEchoNothingReachesStderr) {
    DevLog log;
    log.SetEcho(false);
    log.SetDeveloperRun(true);
    ::testing::internal::CaptureStderr();
    log.WriteDev("b");
    log.Write("warning: no sound");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.TakeNew().size(), 2u);
}

}  // namespace
}  // namespace ember::test
