// The death and end panels' Share: a short line of the run ("Emberwood daily 2027-01-05: 7:42,
// level 28, 612 kills") handed to the host, which offers the phone's share sheet, or else puts
// it on the clipboard, or else prints it. When it went to the clipboard (or only to the
// terminal) the button says so for a few seconds ("Copied!"), then "Share" again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "report/run_report.h"

namespace ember {

// The line a run is shared with; `seed` the run's (a daily's names its date).
std::string ShareText(const RunReport& report, std::uint32_t seed);

class ShareButton : public Component {
    EMBER_COMPONENT(ShareButton)
    Ref<RunReport> report;
    Ref<Label> label;        // the button's own words
    float noteSeconds = 3;   // real seconds a "Copied!" stays

    void Update() override;
    void Share();

private:
    std::string caption_;  // the words the button had before a note
    float noteLeft_ = 0;
};

}  // namespace ember
