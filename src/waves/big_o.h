// A marker that boss templates may carry; it has no fields and does nothing.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class BigO : public Component {
    EMBER_COMPONENT(BigO)
};

}  // namespace ember
