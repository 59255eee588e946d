// The device the game runs on: a window (or a browser canvas) with its GL ES 2 surface, the
// player's fingers, mouse, keys and controllers, the audio output and the vibrations. One backend per build: SDL2 natively
// (device/sdl/), Emscripten in the browser. Nothing in this header names either, so the app's
// loop is the same in both:
//
//     auto device = OpenDevice(options, error, warnings);   // null: print `error`, exit 1
//     device->SetAudioFeed([&](float* out, int frames) { mixer.Mix(out, frames); });
//     every frame: device->PollEvents(events); ...game frame...; renderer.Draw(list, camera);
//                  device->PumpAudio(); device->Present();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/engine/haptics.h"
#include "platform/public/engine/math.h"
#include "platform/public/engine/share_way.h"
#include "platform/public/input/screen_insets.h"

namespace ember {

enum class DeviceEventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    // The system took the pointer away (focus lost, app sent to the background): whatever it
    // held is let go without counting as a tap.
    PointerCancel,
    Back,          // Escape, a phone's back button, or a browser's Back while it is held
    Confirm,       // Enter or Space: the focused button of a shown panel
    FocusNext,     // Tab, the arrow key down: the next button of a shown panel
    FocusPrevious, // Shift+Tab, the arrow key up
    ChooseButton,  // 1, 2 or 3: that button of a shown panel (the upgrade offer's cards), `choice`
    Resize,        // the drawable surface has a new size
    FocusLost,     // another window took the keyboard: the game pauses itself
    FocusGained,
    Backgrounded,  // minimised, or the phone went to its home screen: the game pauses itself
    Foregrounded,
    Quit,          // the window was closed
    ControllerLost,  // a game controller was unplugged (or its battery died): the run pauses
};

struct DeviceEvent {
    DeviceEventKind kind = DeviceEventKind::PointerMove;
    int pointerId = 0;  // pointer events: 0 is the mouse, 1, 2, ... fingers
    // Pointer events: drawable pixels from the bottom-left corner, y up, as the interface and
    // the world count.
    Vec2 position;
    Vec2 size;          // Resize: the drawable size in pixels
    int choice = 0;     // ChooseButton: 1 for the first
};

// Fills `frames` frames of interleaved float samples (−1..1, Device::AudioChannels() per
// frame). Called on the main thread, from PumpAudio.
using AudioFeed = std::function<void(float* out, int frames)>;

struct DeviceOptions {
    std::string title = "Emberwood";
    // Window size in screen points. On a high-DPI screen the drawable has more pixels than
    // points; everything the game sees (pointers, the renderer's viewport) is in those pixels.
    int width = 540;
    int height = 960;
    // No window: an offscreen GL ES 2 surface of the same size (screenshots, benchmarks, CI).
    bool offscreen = false;
    bool vsync = true;  // off only for measuring: on it waits for the screen
    bool audio = true;
    int audioRate = 44100;  // frames per second: the mixer's rate
    int audioChannels = 1;  // the mixer's sounds are mono
    // Seconds of sound kept queued ahead of the speaker: more survives longer frame stalls,
    // less makes a shot's sound follow the tap sooner.
    float audioLatency = 0.08f;
};

// As Haptics: a phone's vibration and the rumble of its controllers; none by default.
class Device : public Haptics {
public:
    virtual ~Device() = default;

    // Appends everything that happened since the last call, in order.
    virtual void PollEvents(std::vector<DeviceEvent>& out) = 0;
    // Raw axes from −1 to 1: "Horizontal" (left −1, right +1) and "Vertical" (down −1, up +1),
    // from the arrow keys and WASD and the controllers' sticks and d-pads together (Gamepads);
    // any other name reads 0.
    virtual float Axis(std::string_view name) const = 0;
    // Pixels of the surface the renderer draws into (the camera's viewport).
    virtual Vec2 DrawableSize() const = 0;
    // What a notch, status bar or home bar covers of that surface, in its pixels (a phone's
    // browser tells the page); none on a desktop window.
    virtual ScreenInsets SafeInsets() const { return {}; }
    // Shows the frame drawn since the last call (waits for the screen when vsync is on).
    virtual void Present() = 0;
    // A steady clock in seconds, for frame times.
    virtual double Seconds() const = 0;
    virtual bool Offscreen() const = 0;

    // False when the game runs silent (no audio device): feeds are then never called.
    virtual bool HasAudio() const = 0;
    virtual int AudioChannels() const = 0;
    virtual void SetAudioFeed(AudioFeed feed) = 0;
    // Tops the device's queue up to the options' latency with what the feed writes. Call it
    // once a frame.
    virtual void PumpAudio() = 0;

    // While held, the platform's own way back (a browser's Back button, which would leave the
    // page) comes to the game as a Back event instead, as often as it is pressed. A window has
    // no such way: Escape is always Back.
    virtual void HoldBack(bool /*hold*/) {}
    // Called at once, outside any frame, when the game goes to the background: a browser may
    // stop a hidden page's frames right away, before the game hears of it in a frame. A window
    // keeps its frames going and says so with the Backgrounded event alone.
    virtual void OnBackground(std::function<void()> /*listener*/) {}

    // At most `ratio` drawing-buffer pixels per point of the screen (0: as many as the screen
    // has), which a phone's browser would otherwise draw at three or four times over. A window
    // draws at its own drawable size.
    virtual void CapPixelRatio(float /*ratio*/) {}

    // The GL context can be taken away (a browser's page on a phone short of memory) and given
    // back later: while it is lost nothing can be drawn, and once it is back every texture,
    // buffer and program made before is gone. TakeDrawingRestored is true once after each return.
    virtual bool DrawingLost() const { return false; }
    virtual bool TakeDrawingRestored() { return false; }

    bool CanVibrate() const override { return false; }
    void Vibrate(Vibration) override {}

    // A text the player shares (a run's result): a phone's share sheet, else the clipboard;
    // natively it is printed, and copied where there is a clipboard.
    virtual ShareWay Share(const std::string& text) = 0;
};

// Opens this build's device with a current GL ES 2 context. Without an audio device it runs
// silent and says so once in `warnings`. Null when no window (or offscreen surface) can be had:
// `error` then says why and, for a missing display, how to run headless; the app prints it and
// exits with a failure.
std::unique_ptr<Device> OpenDevice(const DeviceOptions& options, std::string& error,
                                   std::vector<std::string>& warnings);

}  // namespace ember
