// Puts records in creation order by their `serial`, as the reports must be. A step sorts
// thousands of them at a time (the enemies that the avatar touches, the enemies a fireball
// sweeps into), so long lists go by their serials' bytes, a pass per byte in which the serials
// differ, instead of by comparisons; short ones by comparisons, which need no counting.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace ember::physics {

template <class Record>
void SortBySerial(std::vector<Record>& records, std::vector<Record>& scratch) {
    constexpr std::size_t kShortList = 64;
    if (records.size() <= kShortList) {
        std::sort(records.begin(), records.end(),
                  [](const Record& a, const Record& b) { return a.serial < b.serial; });
        return;
    }
    std::uint64_t low = records[0].serial;
    std::uint64_t high = low;
    for (const Record& r : records) {
        low = std::min(low, r.serial);
        high = std::max(high, r.serial);
    }
    scratch.resize(records.size());
    for (int shift = 0; shift < 64 && ((high - low) >> shift) != 0; shift += 8) {
        std::array<std::uint32_t, 257> start{};
        for (const Record& r : records) ++start[((r.serial - low) >> shift & 0xFF) + 1];
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (const Record& r : records) scratch[start[(r.serial - low) >> shift & 0xFF]++] = r;
        records.swap(scratch);
    }
}

}  // namespace ember::physics
