// The damage numbers of each source: the wand and every companion strike in a colour of their
// own, so that the player tells at a glance what struck.
#pragma once

#include <vector>

#include "platform/public/components/popup_spacing.h"
#include "platform/public/data/field_kinds.h"
#include "platform/public/objects/component.h"
#include "shared/words.h"

namespace ember {

struct SourcePopup {
    HitSource source = HitSource::None;
    TemplateRef popup;  // a damage pop-up template: a number effect
    static void Fields(StructFields<SourcePopup>& f) {
        f.Field("source", &SourcePopup::source).Field("popup", &SourcePopup::popup);
    }
};

class HitPopups : public Component {
    EMBER_COMPONENT(HitPopups)
    std::vector<SourcePopup> popups;  // "popups": [{"source": "bear", "popup": "BearPopup"}, ...]
    Ref<PopupSpacing> apart;  // where the numbers born lately stand; none: each at its spot

    // The pop-up of a hit by `source`; `otherwise` for a source that has none here.
    const TemplateRef& For(HitSource source, const TemplateRef& otherwise) const;
};

}  // namespace ember
