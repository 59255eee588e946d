// A label that shows another label's text: the best time on both the death and the end panel.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class MirrorText : public Component {
    EMBER_COMPONENT(MirrorText)
    Ref<Label> source;

    void Update() override;
};

}  // namespace ember
