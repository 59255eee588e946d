// The browser device on Emscripten's HTML5 interface: the page's canvas with a WebGL 1 context,
// its touch, mouse, keyboard, gamepad, focus and visibility events turned into DeviceEvents, the
// vibrations, and the OpenAL output. The browser delivers events between frames; they wait here until PollEvents.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/device/device.h"
#include "platform/device/gamepads.h"
#include "platform/device/key_axes.h"
#include "platform/device/pointer_tracker.h"
#include "platform/device/web/page_gamepads.h"
#include "platform/device/web/web_audio.h"

namespace ember {

namespace {

// The page's canvas (web/index.html).
const char* const kCanvas = "#canvas";

// KeyboardEvent.code names keys by position, not by letter: the same keys on any layout.
bool AxisKeyOf(const char* code, AxisKey& key) {
    struct Entry {
        const char* code;
        AxisKey key;
    };
    static const Entry kKeys[] = {
        {"ArrowLeft", AxisKey::Left}, {"ArrowRight", AxisKey::Right}, {"ArrowUp", AxisKey::Up},
        {"ArrowDown", AxisKey::Down}, {"KeyA", AxisKey::A},           {"KeyD", AxisKey::D},
        {"KeyW", AxisKey::W},         {"KeyS", AxisKey::S},
    };
    for (const Entry& e : kKeys) {
        if (std::strcmp(code, e.code) == 0) {
            key = e.key;
            return true;
        }
    }
    return false;
}

// The time of the display frame being drawn, in milliseconds: an animation frame's own time,
// the same for every callback of that frame (the display's clock, without the page's delay in
// running them); outside a frame the last one's, or the moment's where the browser has none.
EM_JS(double, ember_frame_time, (), {
    const t = document.timeline ? document.timeline.currentTime : null;
    return typeof t === "number" ? t : performance.now();
});

// The page's safe-area insets in CSS pixels (top, right, bottom, left): web/index.html pads its
// #safe-area probe by env(safe-area-inset-*), through CSS variables a test may set instead.
EM_JS(void, ember_read_safe_insets, (float* out), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
});

// The browser's Back while the game holds it: one history entry of the page's own stands on top,
// and Back takes that entry instead of leaving the page; each take is counted for PollEvents,
// and the next HoldBack puts the entry back. Let go, the entry is taken away again, so that the
// next Back leaves as usual.
EM_JS(void, ember_hold_back, (int hold), {
    var h = Module.emberBack;
    if (!h) {
        h = Module.emberBack = {held: false, dropping: false, presses: 0};
        window.addEventListener("popstate", function () {
            if (h.dropping) {
                h.dropping = false;
            } else if (h.held) {
                h.held = false;
                h.presses++;
            }
        });
    }
    if (hold && !h.held && !h.dropping) {
        history.pushState({emberwood: "run"}, "");
        h.held = true;
    } else if (!hold && h.held) {
        h.held = false;
        h.dropping = true;
        history.back();
    }
});

EM_JS(int, ember_take_back_presses, (), {
    var h = Module.emberBack;
    var n = h ? h.presses : 0;
    if (h) h.presses = 0;
    return n;
});

// The keys of the interface's panels, and Escape (Back); the arrows up and down both steer and
// move a shown panel's focus.
bool PanelKeyOf(const char* code, bool shift, DeviceEvent& event) {
    struct Entry {
        const char* code;
        DeviceEventKind kind;
        int choice;
    };
    using K = DeviceEventKind;
    static const Entry kKeys[] = {
        {"Escape", K::Back, 0},          {"Enter", K::Confirm, 0},        {"NumpadEnter", K::Confirm, 0},
        {"Space", K::Confirm, 0},        {"ArrowDown", K::FocusNext, 0},  {"ArrowUp", K::FocusPrevious, 0},
        {"Tab", K::FocusNext, 0},        {"Digit1", K::ChooseButton, 1},  {"Numpad1", K::ChooseButton, 1},
        {"Digit2", K::ChooseButton, 2},  {"Numpad2", K::ChooseButton, 2}, {"Digit3", K::ChooseButton, 3},
        {"Numpad3", K::ChooseButton, 3},
    };
    for (const Entry& e : kKeys) {
        if (std::strcmp(code, e.code) == 0) {
            const bool backTab = shift && std::strcmp(code, "Tab") == 0;
            event = {backTab ? K::FocusPrevious : e.kind, 0, {}, {}, e.choice};
            return true;
        }
    }
    return false;
}

class WebDevice : public Device {
public:
    ~WebDevice() override;
    bool Open(const DeviceOptions& options, std::string& error, std::vector<std::string>& warnings);

    void PollEvents(std::vector<DeviceEvent>& out) override;
    float Axis(std::string_view name) const override { return SteeringAxis(keys_, pads_, name); }
    Vec2 DrawableSize() const override { return drawable_; }
    ScreenInsets SafeInsets() const override { return insets_; }
    // The browser shows what was drawn when the frame's callback returns.
    void Present() override {}
    // The display's frames keep time: the frame-rate cap counts them (app/web/web_game.cpp).
    double Seconds() const override { return ember_frame_time() / 1000.0; }
    bool Offscreen() const override { return false; }

    bool HasAudio() const override { return audio_.IsOpen(); }
    int AudioChannels() const override { return audio_.Channels(); }
    void SetAudioFeed(AudioFeed feed) override { audio_.SetFeed(std::move(feed)); }
    void PumpAudio() override { audio_.Pump(); }
    void HoldBack(bool hold) override { ember_hold_back(hold ? 1 : 0); }
    void OnBackground(std::function<void()> listener) override { onBackground_ = std::move(listener); }
    bool DrawingLost() const override { return lost_; }
    bool TakeDrawingRestored() override { return std::exchange(restored_, false); }
    bool CanVibrate() const override { return PageCanVibrate(); }
    void Vibrate(Vibration v) override { PageVibrate(BuzzOf(v)); }
    void CapPixelRatio(float ratio) override {
        if (ratio == ratioCap_) return;
        ratioCap_ = ratio;
        if (FitCanvas()) pending_.push_back({DeviceEventKind::Resize, 0, {}, drawable_});
    }

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL OnOrientation(int type, const EmscriptenOrientationChangeEvent* e, void* self);
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);

    void ListenToPage();
    void Touch(int type, const EmscriptenTouchEvent& e);
    bool FitCanvas();
    void ReadSafeInsets();
    void SetBackground(bool background);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Vec2 css_;       // the canvas's size on the page, CSS pixels
    Vec2 drawable_;  // its drawing buffer: CSS pixels times the device pixel ratio
    ScreenInsets insets_;  // drawing-buffer pixels
    bool background_ = false;
    std::function<void()> onBackground_;
    float ratioCap_ = 0;  // 0: none
    bool lost_ = false;
    bool restored_ = false;
    std::vector<DeviceEvent> pending_;
    KeyAxes keys_;
    PointerTracker pointers_;
    Gamepads pads_;
    WebAudioOut audio_;
};

WebDevice::~WebDevice() {
    emscripten_html5_remove_all_event_listeners();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebDevice::Open(const DeviceOptions& options, std::string& error, std::vector<std::string>& warnings) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the page behind never shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // pixel art: edges stay crisp
    attributes.premultipliedAlpha = EM_TRUE;
    // Screenshots read the frame back after it was drawn.
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        error = "this browser cannot draw the game: no WebGL 1 context on the canvas";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FitCanvas();
    ListenToPage();
    if (options.audio) {
        std::string audioError;
        if (!audio_.Open(options.audioRate, options.audioChannels, options.audioLatency, audioError))
            warnings.push_back(audioError + "; the game runs silent");
    }
    return true;
}

void WebDevice::ListenToPage() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
    emscripten_set_orientationchange_callback(this, EM_TRUE, OnOrientation);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, OnContextRestored);
}

// Sizes the drawing buffer to the canvas's size on the page in device pixels (up to the cap), so
// that a phone's screen is drawn pixel for pixel, or at two pixels a point on the sharpest
// screens. True when the size changed.
bool WebDevice::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double screen = emscripten_get_device_pixel_ratio();
    const double ratio = ratioCap_ > 0 ? std::min(screen, double(ratioCap_)) : screen;
    const Vec2 css{float(cssWidth), float(cssHeight)};
    const Vec2 drawable{float(std::max(1.0, std::round(cssWidth * ratio))),
                        float(std::max(1.0, std::round(cssHeight * ratio)))};
    if (css.x == css_.x && css.y == css_.y && drawable.x == drawable_.x && drawable.y == drawable_.y)
        return false;
    css_ = css;
    drawable_ = drawable;
    emscripten_set_canvas_element_size(kCanvas, int(drawable.x), int(drawable.y));
    pointers_.SetSizes(css_, drawable_);
    return true;
}

// The insets in drawing-buffer pixels, as the interface lays out.
void WebDevice::ReadSafeInsets() {
    float css[4] = {0, 0, 0, 0};
    ember_read_safe_insets(css);
    const Vec2 ratio{css_.x > 0 ? drawable_.x / css_.x : 1, css_.y > 0 ? drawable_.y / css_.y : 1};
    insets_ = {css[0] * ratio.y, css[1] * ratio.x, css[2] * ratio.y, css[3] * ratio.x};
}

void WebDevice::PollEvents(std::vector<DeviceEvent>& out) {
    // Some phones report a rotation before the page has its new layout: looking every frame
    // catches the size, and the insets that come with it, whenever they settle.
    if (FitCanvas()) pending_.push_back({DeviceEventKind::Resize, 0, {}, drawable_});
    ReadSafeInsets();
    for (int n = ember_take_back_presses(); n > 0; --n) pending_.push_back({DeviceEventKind::Back, 0, {}, {}});
    ReadPageGamepads(pads_, pending_);
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

EM_BOOL WebDevice::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    static_cast<WebDevice*>(self)->Touch(type, *e);
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

void WebDevice::Touch(int type, const EmscriptenTouchEvent& e) {
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        pointers_.CancelAll(pending_);
        return;
    }
    // A touch's end is the first moment a browser lets a page start its sound.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) audio_.Start();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        const Vec2 fraction{css_.x > 0 ? float(t.targetX) / css_.x : 0, css_.y > 0 ? float(t.targetY) / css_.y : 0};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) pointers_.FingerDown(t.identifier, fraction, pending_);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) pointers_.FingerMotion(t.identifier, fraction, pending_);
        else pointers_.FingerUp(t.identifier, fraction, pending_);
    }
}

EM_BOOL WebDevice::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& device = *static_cast<WebDevice*>(self);
    const Vec2 at{float(e->targetX), float(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        device.pointers_.MouseMotion(at, device.pending_);
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;  // only the main button is a finger
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) device.audio_.Start();
    device.pointers_.MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at, device.pending_);
    return EM_TRUE;
}

EM_BOOL WebDevice::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& device = *static_cast<WebDevice*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down) device.audio_.Start();
    AxisKey key;
    const bool steers = AxisKeyOf(e->code, key);
    if (steers) device.keys_.Set(key, down);
    DeviceEvent panel;
    const bool panelKey = PanelKeyOf(e->code, e->shiftKey, panel);
    if (panelKey && down && !e->repeat) device.pending_.push_back(panel);
    // Arrows and Space would scroll the page, Tab would move the browser's focus; the browser
    // keeps its other keys (reload, developer tools).
    return steers || panelKey ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebDevice::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto& device = *static_cast<WebDevice*>(self);
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        // Keys let go in another window never report their release here.
        device.keys_.ReleaseAll();
        device.pointers_.CancelAll(device.pending_);
        device.pending_.push_back({DeviceEventKind::FocusLost, 0, {}, {}});
    } else {
        device.pending_.push_back({DeviceEventKind::FocusGained, 0, {}, {}});
    }
    return EM_FALSE;
}

EM_BOOL WebDevice::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebDevice*>(self)->SetBackground(e->hidden);
    return EM_FALSE;
}

// The player switched tabs or apps, or locked the phone: the game hears each change once.
void WebDevice::SetBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) pointers_.CancelAll(pending_);
    else audio_.Resume();  // the phone may have put the sound to sleep meanwhile
    pending_.push_back({background ? DeviceEventKind::Backgrounded : DeviceEventKind::Foregrounded, 0, {}, {}});
    if (background && onBackground_) onBackground_();
}

EM_BOOL WebDevice::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto& device = *static_cast<WebDevice*>(self);
    if (device.FitCanvas()) device.pending_.push_back({DeviceEventKind::Resize, 0, {}, device.drawable_});
    return EM_FALSE;
}

EM_BOOL WebDevice::OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    return OnResize(0, nullptr, self);
}

// Handled (true): the browser then gives the context back when it can.
EM_BOOL WebDevice::OnContextLost(int, const void*, void* self) {
    static_cast<WebDevice*>(self)->lost_ = true;
    return EM_TRUE;
}

// The WebGL extensions the runtime switched on at the start are off again in the new context.
EM_JS(void, ember_enable_extensions_again, (), {
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
});

EM_BOOL WebDevice::OnContextRestored(int, const void*, void* self) {
    auto& device = *static_cast<WebDevice*>(self);
    emscripten_webgl_make_context_current(device.context_);
    ember_enable_extensions_again();
    device.lost_ = false;
    device.restored_ = true;
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<Device> OpenDevice(const DeviceOptions& options, std::string& error,
                                   std::vector<std::string>& warnings) {
    auto device = std::make_unique<WebDevice>();
    if (!device->Open(options, error, warnings)) return nullptr;
    return device;
}

}  // namespace ember
