// The run report as `emberwood --bot --report FILE.json` writes it: what the game's RunReport
// counted, and what only the run's host knows (the seed, the profile, the frames and the real
// time they took, a time limit reached).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace ember {

class RunReport;

struct RunFacts {
    std::uint32_t seed = 0;
    std::string profile;
    bool timeLimit = false;
    long long frames = 0;
    double wallSeconds = 0;
};

nlohmann::ordered_json RunReportJson(const RunReport& report, const RunFacts& facts);

}  // namespace ember
