// A test component that notes every trigger report its object's area receives.
#pragma once

#include <string>
#include <vector>

#include "platform/public/components/collider.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/object.h"

namespace ember::test {

class ContactProbe : public Component {
    EMBER_COMPONENT(ContactProbe)
    std::vector<std::string> seen;  // "enter Name" / "stay Name"
    bool removeOtherOnEnter = false;
    bool switchOffOtherOnEnter = false;
    bool switchOffSelfOnEnter = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    int Count(const std::string& what) const;
};

}  // namespace ember::test
