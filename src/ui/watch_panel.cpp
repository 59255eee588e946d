/*
 * Show writes the host's values onto whichever widgets are set, and At tests a point against the
 * two buttons' rectangles without acting on the result.
 */
#include "ui/watch_panel.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(WatchPanel) {
    type.Field("bar", &WatchPanel::bar)
        .Field("time", &WatchPanel::time)
        .Field("pace", &WatchPanel::pace)
        .Field("paceButton", &WatchPanel::paceButton)
        .Field("closeButton", &WatchPanel::closeButton);
}

void WatchPanel::Show(float done, const std::string& says, float speed) {
    GetObject().SetActive(true);
    if (bar) bar->SetValue(done);
    if (time) time->text = says;
    if (pace) pace->text = std::to_string(int(speed)) + "×";
}

WatchPanel::Press WatchPanel::At(Vec2 p) const {
    // A button that is not set is never hit; the edges of a box count as inside.
    const auto in = [&](const Ref<UiRect>& r) {
        if (!r) return false;
        const ScreenRect box = r->Rect();
        return p.x >= box.min.x && p.y >= box.min.y && p.x <= box.min.x + box.size.x && p.y <= box.min.y + box.size.y;
    };
    // Tested first, so the pace button wins where the two boxes overlap.
    if (in(paceButton)) return Press::Pace;
    if (in(closeButton)) return Press::Close;
    return Press::None;
}

}  // namespace ember
