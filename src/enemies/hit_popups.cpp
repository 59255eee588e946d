/*
 * Picks a source's damage pop-up by searching the list in order, so the first matching entry wins.
 */
#include "enemies/hit_popups.h"

namespace ember {

EMBER_REFLECT(HitPopups) { type.Field("popups", &HitPopups::popups).Field("apart", &HitPopups::apart); }

const TemplateRef& HitPopups::For(HitSource source, const TemplateRef& otherwise) const {
    for (const SourcePopup& p : popups)
        if (p.source == source) return p.popup;
    return otherwise;
}

}  // namespace ember
