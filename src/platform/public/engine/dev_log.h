// The development log: lines for developers, kept so that tests and scenario files can read
// what was written since they last looked. Problems the platform reports (a broken reference, a
// missing picture) also go to stderr; the game's own development lines (the routines' "a",
// "b", "c") only in a developer's run, so that a player's run prints nothing of them.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class DevLog {
public:
    // A problem: kept, and on stderr.
    void Write(std::string_view line);
    // Writes `line` the first time `key` comes, never again in this run: a problem that would
    // otherwise repeat every frame.
    void WriteOnce(std::string_view key, std::string_view line);
    // One of the game's own development lines: kept, and on stderr in a developer's run.
    void WriteDev(std::string_view line);
    // The lines written since the last call.
    std::vector<std::string> TakeNew();
    // Whether lines go to stderr at all (tests turn it off to keep their output clean).
    void SetEcho(bool echo) { echo_ = echo; }
    // A developer's run (emberwood --dev, a page opened with ?dev): the game's own lines are
    // echoed, and the developer's tools show in the interface.
    void SetDeveloperRun(bool on) { developerRun_ = on; }
    bool DeveloperRun() const { return developerRun_; }

private:
    void Keep(std::string_view line, bool echo);
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> written_;  // the keys of WriteOnce
    bool echo_ = true;
    bool developerRun_ = false;
};

}  // namespace ember
