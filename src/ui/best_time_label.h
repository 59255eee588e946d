// The title screen's line with the best survival time so far (the stored setting "m"), so that
// a returning player sees what to beat. Empty before the first run ends.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class BestTimeLabel : public Component {
    EMBER_COMPONENT(BestTimeLabel)
    Ref<Label> label;

    void Start() override;
};

}  // namespace ember
