#include "platform/device/web/page_gamepads.h"

#include <emscripten.h>

#include <algorithm>

namespace ember {

namespace {

constexpr int kMaxPads = 8;

// Per gamepad: its index, the left stick (x, y down as the page gives it) and the buttons the
// game reads. The standard layout numbers them: 0 A/Cross, 1 B/Circle, 9 Start, 12..15 the d-pad
// up, down, left, right. Returns how many gamepads are plugged in.
EM_JS(int, ember_read_gamepads, (int* ids, float* sticks, int* held, int max), {
    var pads = [];
    try { pads = navigator.getGamepads ? navigator.getGamepads() : []; } catch (e) {}
    var bits = [[0, 1], [1, 2], [9, 4], [12, 8], [13, 16], [14, 32], [15, 64]];
    var n = 0;
    for (var i = 0; pads && i < pads.length && n < max; i++) {
        var p = pads[i];
        if (!p || p.connected === false) continue;
        var axis = function (k) { var v = p.axes && p.axes.length > k ? Number(p.axes[k]) : 0; return isFinite(v) ? v : 0; };
        var h = 0;
        for (var b = 0; b < bits.length; b++) {
            var button = p.buttons ? p.buttons[bits[b][0]] : null;
            if (button && (button.pressed || button === 1)) h |= bits[b][1];
        }
        HEAP32[(ids >> 2) + n] = p.index;
        HEAPF32[(sticks >> 2) + 2 * n] = axis(0);
        HEAPF32[(sticks >> 2) + 2 * n + 1] = axis(1);
        HEAP32[(held >> 2) + n] = h;
        n++;
    }
    return n;
});

EM_JS(int, ember_can_vibrate, (), {
    if (typeof navigator.vibrate === "function") return 1;
    try {
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        for (var i = 0; pads && i < pads.length; i++)
            if (pads[i] && pads[i].vibrationActuator) return 1;
    } catch (e) {}
    return 0;
});

// A browser may refuse (no touch yet, a setting of the phone's): nothing more happens then.
EM_JS(void, ember_vibrate, (int ms, float strength), {
    try { if (typeof navigator.vibrate === "function") navigator.vibrate(ms); } catch (e) {}
    try {
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        for (var i = 0; pads && i < pads.length; i++) {
            var a = pads[i] && pads[i].vibrationActuator;
            if (a && a.playEffect)
                a.playEffect("dual-rumble", {duration: ms, strongMagnitude: strength, weakMagnitude: strength})
                    .catch(function () {});
        }
    } catch (e) {}
});

}  // namespace

void ReadPageGamepads(Gamepads& pads, std::vector<DeviceEvent>& out) {
    int ids[kMaxPads];
    float sticks[2 * kMaxPads];
    int held[kMaxPads];
    const int n = ember_read_gamepads(ids, sticks, held, kMaxPads);
    for (int id : pads.Plugged())
        if (std::find(ids, ids + n, id) == ids + n) pads.Unplug(id, out);
    for (int i = 0; i < n; ++i)
        pads.Update(ids[i], {{sticks[2 * i], -sticks[2 * i + 1]}, std::uint32_t(held[i])}, out);
}

bool PageCanVibrate() { return ember_can_vibrate() != 0; }

void PageVibrate(Buzz buzz) { ember_vibrate(buzz.milliseconds, buzz.strength); }

}  // namespace ember
