#include "waves/boss_marker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(BossMarker) {
    type.Field("camera", &BossMarker::camera)
        .Field("canvas", &BossMarker::canvas)
        .Field("arrow", &BossMarker::arrow)
        .Field("aim", &BossMarker::aim)
        .Field("topBand", &BossMarker::topBand)
        .Field("margin", &BossMarker::margin)
        .State("shown", &BossMarker::shown_);
}

namespace {

// The screen rectangle the arrow keeps within: the safe area less the top band, shrunk by the
// margin on every side.
ScreenRect ArrowRect(const Canvas& canvas, float topBand, float margin) {
    const float scale = canvas.Scale();
    ScreenRect r = canvas.SafeRect();
    r.size.y -= topBand * scale;
    r.min += Vec2(margin, margin) * scale;
    r.size -= Vec2(margin, margin) * (2 * scale);
    r.size = {std::max(r.size.x, 1.0f), std::max(r.size.y, 1.0f)};
    return r;
}

}  // namespace

void BossMarker::Update() {
    const CameraView view = camera->View();
    const Vec2 boss = view.WorldToScreen(GetObject().Parent()->Position() + aim);
    const ScreenRect clear = ArrowRect(*canvas, topBand, margin);
    shown_ = !clear.Contains(boss);
    arrow->SetActive(shown_);
    if (!shown_) return;
    // Along the line from the clear part's middle to the boss, as far as its edge.
    const Vec2 half = clear.size * 0.5f;
    const Vec2 middle = clear.min + half;
    const Vec2 d = boss - middle;
    const float toSide = d.x != 0 ? half.x / std::fabs(d.x) : 1;
    const float toTopOrBottom = d.y != 0 ? half.y / std::fabs(d.y) : 1;
    arrow->SetPosition(view.ScreenToWorld(middle + d * std::min({toSide, toTopOrBottom, 1.0f})));
    arrow->SetRotation(float(Atan2(d.y, d.x) * 180 / std::numbers::pi));
}

}  // namespace ember
