/*
 * Writes the daily's date, worked out from the run's seed, into each label once at the start.
 */
#include "ui/daily_label.h"

#include "platform/public/engine/engine.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(DailyLabel) { type.Field("labels", &DailyLabel::labels); }

void DailyLabel::Start() {
    const std::optional<long long> day = DailyDay(GetEngine().Rng().Seeded());
    for (Ref<Label>& label : labels) label->text = day ? "Daily " + DateText(*day) : "";
}

}  // namespace ember
