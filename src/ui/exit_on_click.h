// The quit button.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class ExitOnClick : public Component {
    EMBER_COMPONENT(ExitOnClick)

    void Exit();
};

}  // namespace ember
