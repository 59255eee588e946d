// A short burst where its object appears: the explosion is copied at the object's place as the
// object first runs, and both go 0.1 s later. Carried by a child of each arrow, which flashes at
// the arrow's launch.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class ExplodeAtDestroy : public Component {
    EMBER_COMPONENT(ExplodeAtDestroy)
    TemplateRef explosion;

    void Start() override;
};

}  // namespace ember
