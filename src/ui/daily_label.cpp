#include "ui/daily_label.h"

#include "platform/engine.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(DailyLabel) { type.Field("labels", &DailyLabel::labels).Field("cnt", &DailyLabel::cnt); }

void DailyLabel::Start() {
    const std::uint32_t seed = GetEngine().Rng().Seeded();
    const std::optional<long long> day = DailyDay(seed);
    date_ = day ? DateText(*day) : "";
    before_ = GetStoredFloat(BestKey(seed));
    Show(date_.empty() ? "" : "Daily " + date_);
}

void DailyLabel::Show(const std::string& text) {
    for (Ref<Label>& label : labels) label->text = text;
}

void DailyLabel::Update() {
    if (ended_ || !cnt->Acabar || date_.empty()) return;
    ended_ = true;
    const char* what = before_ <= 0               ? ": the day's first best"
                       : cnt->fTimer > before_ ? ": the day's best beaten!"
                                               : ": the day's best stands";
    Show("Daily " + date_ + what);
}

}  // namespace ember
