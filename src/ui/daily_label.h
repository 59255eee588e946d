// The death and end panels' line for a daily run: "Daily 2027-01-05" (empty for a free run).
// Its best is the date's own, so the panels' "New best!" then says the day's best was beaten.
#pragma once

#include <vector>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class DailyLabel : public Component {
    EMBER_COMPONENT(DailyLabel)
    std::vector<Ref<Label>> labels;  // the death and end panels' lines

    void Start() override;
};

}  // namespace ember
