// The damage numbers of each source: the wand and every companion strike in a colour of their
// own, so that the player tells at a glance what struck.
#pragma once

#include <vector>

#include "enemies/hit_source.h"
#include "platform/component.h"
#include "platform/field_kinds.h"

namespace ember {

struct SourcePopup {
    HitSource source = HitSource::None;
    TemplateRef popup;  // a damage pop-up template, carrying a DamageTxt
    static void Fields(StructFields<SourcePopup>& f) {
        f.Field("source", &SourcePopup::source).Field("popup", &SourcePopup::popup);
    }
};

class HitPopups : public Component {
    EMBER_COMPONENT(HitPopups)
    std::vector<SourcePopup> popups;  // "popups": [{"source": "bear", "popup": "BearPopup"}, ...]

    // The pop-up of a hit by `source`; `otherwise` for a source that has none here.
    const TemplateRef& For(HitSource source, const TemplateRef& otherwise) const;
};

}  // namespace ember
