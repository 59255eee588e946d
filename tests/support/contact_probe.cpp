/*
 * Turns each trigger report into a line of text in one ordered list, and on an enter can also
 * remove or switch off an object from inside the callback itself.
 */
#include "support/contact_probe.h"

#include <algorithm>

#include "platform/public/objects/scene.h"

namespace ember::test {

EMBER_REFLECT(ContactProbe) {
    type.Field("removeOtherOnEnter", &ContactProbe::removeOtherOnEnter)
        .Field("switchOffOtherOnEnter", &ContactProbe::switchOffOtherOnEnter)
        .Field("switchOffSelfOnEnter", &ContactProbe::switchOffSelfOnEnter);
}

void ContactProbe::OnTriggerEnter(Collider& other) {
    // Noted before the switches act, so the enter is on record whatever they do.
    seen.push_back("enter " + other.GetObject().Name());
    if (removeOtherOnEnter) Remove(other.GetObject());
    if (switchOffOtherOnEnter) other.GetObject().SetActive(false);
    if (switchOffSelfOnEnter) GetObject().SetActive(false);
}

void ContactProbe::OnTriggerStay(Collider& other) { seen.push_back("stay " + other.GetObject().Name()); }

// Matches whole entries: "enter Orc" counts, "Orc" alone gives 0.
int ContactProbe::Count(const std::string& what) const {
    return static_cast<int>(std::count(seen.begin(), seen.end(), what));
}

}  // namespace ember::test
