/*
 * Offer shows the component's object and Refuse writes the reason on `line` when it is set;
 * neither changes `asked`.
 */
#include "ui/watch_offer.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(WatchOffer) {
    type.Field("line", &WatchOffer::line).State("asked", &WatchOffer::asked).Method("Ask", &WatchOffer::Ask);
}

void WatchOffer::Offer() { GetObject().SetActive(true); }

void WatchOffer::Refuse(const std::string& why) {
    if (line) line->text = why;
}

}  // namespace ember
