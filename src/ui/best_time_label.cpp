/*
 * The stored best is read once, at set-up; anything not above 0 leaves the label blank.
 */
#include "ui/best_time_label.h"

#include "player/contador.h"

namespace ember {

EMBER_REFLECT(BestTimeLabel) { type.Field("label", &BestTimeLabel::label); }

void BestTimeLabel::Start() {
    const float best = GetStoredFloat("m");
    label->text = best > 0 ? "Best time: " + TimePattern(best) : "";
}

}  // namespace ember
