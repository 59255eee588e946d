// The native device on SDL2: window and GL ES 2 context, events turned into DeviceEvents, the
// game controllers and their rumble, the audio queue.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/device/device.h"
#include "platform/device/gamepads.h"
#include "platform/device/key_axes.h"
#include "platform/device/pointer_tracker.h"
#include "platform/device/sdl/sdl_audio.h"

namespace ember {

namespace {

const char* const kHeadlessHint =
    "Emberwood needs a display to open its window. Without one, run it headless:\n"
    "  ./play --headless                 the game without a window or sound\n"
    "  ./play --headless --script FILE   a scenario file (tests/scenarios/*.scn)";

// Leaves `key` unset when it returns false, so a caller must test the result before reading it.
bool AxisKeyOf(SDL_Scancode code, AxisKey& key) {
    switch (code) {
    case SDL_SCANCODE_LEFT: key = AxisKey::Left; return true;
    case SDL_SCANCODE_RIGHT: key = AxisKey::Right; return true;
    case SDL_SCANCODE_UP: key = AxisKey::Up; return true;
    case SDL_SCANCODE_DOWN: key = AxisKey::Down; return true;
    // By position, not by letter: the same keys on a French or German keyboard.
    case SDL_SCANCODE_A: key = AxisKey::A; return true;
    case SDL_SCANCODE_D: key = AxisKey::D; return true;
    case SDL_SCANCODE_W: key = AxisKey::W; return true;
    case SDL_SCANCODE_S: key = AxisKey::S; return true;
    default: return false;
    }
}

// SDL falls back to its offscreen or dummy driver when nothing can show a window; unless asked
// for, that means there is no display.
bool NoDisplayDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver while its video is not running, which counts as having no display.
    if (!driver) return true;
    bool fallback = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return fallback && !(asked && std::strcmp(asked, driver) == 0);
}

// `initError`: why SDL's video did not start; null when it started on a stand-in driver.
std::string NoDisplayMessage(const char* initError) {
    std::string why = initError ? initError : std::string("SDL found only its ") + SDL_GetCurrentVideoDriver() + " video driver";
    return "No display found (" + why + ").\n" + kHeadlessHint;
}

// Open has to succeed before the other methods are used, as they work on its window. PollEvents
// turns SDL's queue into DeviceEvents and along the way updates the held keys, pointers and
// controllers, so Axis answers as of the last poll.
class SdlDevice : public Device {
public:
    ~SdlDevice() override;
    bool Open(const DeviceOptions& options, std::string& error, std::vector<std::string>& warnings);

    void PollEvents(std::vector<DeviceEvent>& out) override;
    float Axis(std::string_view name) const override { return SteeringAxis(keys_, pads_, name); }
    Vec2 DrawableSize() const override;
    void Present() override { SDL_GL_SwapWindow(window_); }
    double Seconds() const override {
        // Ticks divided by ticks per second. The zero point is arbitrary, so the difference of two
        // readings is what counts.
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    }
    bool Offscreen() const override { return offscreen_; }

    bool HasAudio() const override { return audio_.IsOpen(); }
    int AudioChannels() const override { return audio_.Channels(); }
    void SetAudioFeed(AudioFeed feed) override { audio_.SetFeed(std::move(feed)); }
    void PumpAudio() override { audio_.Pump(); }

    bool CanVibrate() const override;
    void Vibrate(Vibration v) override;

private:
    bool OpenWindow(const DeviceOptions& options, std::string& error);
    void Translate(const SDL_Event& e, std::vector<DeviceEvent>& out);
    void TranslateWindow(const SDL_WindowEvent& e, std::vector<DeviceEvent>& out);
    void TranslateKey(const SDL_KeyboardEvent& e, std::vector<DeviceEvent>& out);
    void SetBackground(bool background, std::vector<DeviceEvent>& out);
    void UpdateSizes();
    void PlugController(int deviceIndex);
    void UnplugController(SDL_JoystickID id, std::vector<DeviceEvent>& out);
    void ReadControllers(std::vector<DeviceEvent>& out);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    // The state last told to the game, by which SetBackground drops repeats.
    bool background_ = false;
    KeyAxes keys_;
    PointerTracker pointers_;
    bool controllersOn_ = false;  // SDL's game controllers started
    // Open handles by SDL's instance id, which stays the same while a controller is plugged in.
    // The same id names the controller in pads_.
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    Gamepads pads_;
    SdlAudioOut audio_;
};

// Also runs after an Open that failed halfway, hence the tests. The context goes before its
// window, and the controller handles close before their subsystem stops. The audio closes after
// this body, when audio_ is destroyed.
SdlDevice::~SdlDevice() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    for (const auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The order matters: SDL reads the driver hints when video starts, the window needs video, and the
// sizes need the window. A failure up to the window fails the whole call, while missing
// controllers or audio leave a working device.
bool SdlDevice::Open(const DeviceOptions& options, std::string& error, std::vector<std::string>& warnings) {
    offscreen_ = options.offscreen;
    if (offscreen_) {
        // Override priority makes this win over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY") &&
               !std::getenv("XDG_RUNTIME_DIR")) {
        // No Wayland compositor can be reached: its probe would only print a stray complaint
        // before our own message about the missing display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    // Touches stay touches: no mouse events made up from them, no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = offscreen_ ? std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError()
                           : NoDisplayMessage(SDL_GetError());
        return false;
    }
    if (!offscreen_ && NoDisplayDriver()) {
        error = NoDisplayMessage(nullptr);
        return false;
    }
    if (!OpenWindow(options, error)) return false;
    // Gives the pointers their scale before the first event; otherwise they would keep the
    // tracker's default sizes until the window is first resized.
    UpdateSizes();
    // Controllers plugged in already arrive as "added" events at the first poll. Without a
    // window no one holds one.
    if (!offscreen_) controllersOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // On failure audio_ stays closed, so HasAudio is false and PumpAudio does nothing; the caller
    // need not treat a silent device differently.
    if (options.audio) {
        std::string audioError;
        if (!audio_.Open(options.audioRate, options.audioChannels, options.audioLatency, audioError))
            warnings.push_back(audioError + "; the game runs silent");
    }
    return true;
}

bool SdlDevice::OpenWindow(const DeviceOptions& options, std::string& error) {
    // The attributes must be set before the window is created, because SDL chooses the surface's
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // High DPI lets the drawable outgrow the window: at a scale of 2, a window of 540 by 960
    // points has 1080 by 1920 pixels. Code that mixes the two units must convert.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // One test covers both failures, as the context stays null without a window. A window left
    // without its context is destroyed by the destructor.
    if (!window_ || !context_) {
        error = std::string("cannot open a window with an OpenGL ES 2 context: ") + SDL_GetError();
        if (offscreen_)
            error += "\nOffscreen drawing needs EGL through Mesa (Debian: libegl-mesa0, libgl1-mesa-dri).";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this follows MakeCurrent. Offscreen
    // there is no screen to wait for, whatever the options say.
    SDL_GL_SetSwapInterval(options.vsync && !offscreen_ ? 1 : 0);
    return true;
}

Vec2 SdlDevice::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlDevice::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointers_.SetSizes({float(w), float(h)}, DrawableSize());
}

void SdlDevice::PollEvents(std::vector<DeviceEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    // Read after the queue is drained, so a controller added in this batch already counts in this
    // poll and a removed one is no longer asked.
    ReadControllers(out);
}

// `deviceIndex` is a place in SDL's present list and shifts as controllers come and go, so the
// handle is stored under its instance id instead, which the removal event carries.
void SdlDevice::PlugController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts the opens of a controller, so this close undoes just the second one and the
    // stored handle stays valid.
    if (controllers_.count(id)) return SDL_GameControllerClose(pad);  // one handle per controller
    controllers_[id] = pad;
}

void SdlDevice::UnplugController(SDL_JoystickID id, std::vector<DeviceEvent>& out) {
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // A controller added and removed within one batch was never read, so pads_ does not know it
    // and no ControllerLost is sent.
    pads_.Unplug(int(id), out);
}

// SDL's axes run from −32768 to 32767 with y down; the game's stick is −1..1 with y up.
void SdlDevice::ReadControllers(std::vector<DeviceEvent>& out) {
    const auto axis = [](SDL_GameController* pad, SDL_GameControllerAxis a) {
        // Dividing by 32767 makes the positive end exactly 1, but −32768 would come out slightly
        // below −1, hence the limit.
        return std::max(-1.0f, float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f);
    };
    constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, kPadSouth},          {SDL_CONTROLLER_BUTTON_B, kPadEast},
        {SDL_CONTROLLER_BUTTON_START, kPadStart},      {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    };
    for (const auto& [id, pad] : controllers_) {
        // Built from nothing at each poll, so a released button drops out by not being set;
        // Gamepads finds the presses by comparing with the previous poll.
        PadState now;
        now.stick = {axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -axis(pad, SDL_CONTROLLER_AXIS_LEFTY)};
        for (const auto& [sdl, button] : kButtons)
            if (SDL_GameControllerGetButton(pad, sdl)) now.held |= button;
        pads_.Update(int(id), now, out);
    }
}

bool SdlDevice::CanVibrate() const {
    // One controller with rumble is enough. The answer can change as controllers come and go, so
    // it is worked out at each call.
    for (const auto& [id, pad] : controllers_)
        if (SDL_GameControllerHasRumble(pad)) return true;
    return false;
}

void SdlDevice::Vibrate(Vibration v) {
    const Buzz buzz = BuzzOf(v);
    // Scales a strength of 0..1 to the 16 bits of SDL's motors, cutting the fraction: 0.5 gives
    // 32767. A strength outside that range would not fit.
    const auto motor = Uint16(buzz.strength * 0xffff);
    // Both motors get the same strength. A controller without rumble merely returns an error,
    // which is ignored.
    for (const auto& [id, pad] : controllers_) SDL_GameControllerRumble(pad, motor, motor, Uint32(buzz.milliseconds));
}

void SdlDevice::Translate(const SDL_Event& e, std::vector<DeviceEvent>& out) {
    switch (e.type) {
    case SDL_QUIT: out.push_back({DeviceEventKind::Quit, 0, {}, {}}); break;
    case SDL_WINDOWEVENT: TranslateWindow(e.window, out); break;
    case SDL_APP_WILLENTERBACKGROUND: SetBackground(true, out); break;
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key, out); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Events that SDL makes up from touches carry this mouse id. Letting them through would
        // count one touch twice, as a finger and as the mouse.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            pointers_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)}, out);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointers_.MouseMotion({float(e.motion.x), float(e.motion.y)}, out);
        break;
    case SDL_FINGERDOWN: pointers_.FingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
    case SDL_FINGERMOTION: pointers_.FingerMotion(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
    case SDL_FINGERUP: pointers_.FingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
    // The `which` field means different things in these two events: a device index when added, an
    // instance id when removed.
    case SDL_CONTROLLERDEVICEADDED: PlugController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: UnplugController(e.cdevice.which, out); break;
    default: break;
    }
}

void SdlDevice::TranslateWindow(const SDL_WindowEvent& e, std::vector<DeviceEvent>& out) {
    switch (e.event) {
    // This event comes for any change of size, whether by the user or by the program. The sizes
    // are updated first, so that pointer events later in the same batch are scaled to the new
    // surface.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSizes();
        out.push_back({DeviceEventKind::Resize, 0, {}, DrawableSize()});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        keys_.ReleaseAll();
        // The cancels go out ahead of FocusLost, so the game has let go of its pointers by the
        // time it hears of the lost focus.
        pointers_.CancelAll(out);
        out.push_back({DeviceEventKind::FocusLost, 0, {}, {}});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({DeviceEventKind::FocusGained, 0, {}, {}}); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetBackground(true, out); break;
    case SDL_WINDOWEVENT_RESTORED: SetBackground(false, out); break;
    default: break;
    }
}

// A phone reports going to the background one way, a desktop minimising another; the game
// hears each change once.
void SdlDevice::SetBackground(bool background, std::vector<DeviceEvent>& out) {
    if (background == background_) return;
    background_ = background;
    // Needed here as well as on lost focus, since an app sent to the background may not get the
    // lifts of its fingers.
    if (background) pointers_.CancelAll(out);
    out.push_back({background ? DeviceEventKind::Backgrounded : DeviceEventKind::Foregrounded, 0, {}, {}});
}

// Works in two stages: the held axis keys follow presses and releases alike, then a fresh press
// may give an event. An arrow key can do both, steering and moving the focus with one press.
void SdlDevice::TranslateKey(const SDL_KeyboardEvent& e, std::vector<DeviceEvent>& out) {
    bool down = e.type == SDL_KEYDOWN;
    AxisKey key;
    if (AxisKeyOf(e.keysym.scancode, key)) keys_.Set(key, down);
    // Must come after the axis key is set, or a release would never reach keys_ and the steering
    // would stick. Dropping repeats makes a key held down count as one press.
    if (!down || e.repeat) return;
    const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    switch (e.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: out.push_back({DeviceEventKind::Back, 0, {}, {}}); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: out.push_back({DeviceEventKind::Confirm, 0, {}, {}}); break;
    case SDL_SCANCODE_TAB:
        out.push_back({shift ? DeviceEventKind::FocusPrevious : DeviceEventKind::FocusNext, 0, {}, {}});
        break;
    case SDL_SCANCODE_DOWN: out.push_back({DeviceEventKind::FocusNext, 0, {}, {}}); break;
    case SDL_SCANCODE_UP: out.push_back({DeviceEventKind::FocusPrevious, 0, {}, {}}); break;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1: out.push_back({DeviceEventKind::ChooseButton, 0, {}, {}, 1}); break;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2: out.push_back({DeviceEventKind::ChooseButton, 0, {}, {}, 2}); break;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3: out.push_back({DeviceEventKind::ChooseButton, 0, {}, {}, 3}); break;
    default: break;
    }
}

}  // namespace

std::unique_ptr<Device> OpenDevice(const DeviceOptions& options, std::string& error,
                                   std::vector<std::string>& warnings) {
    // When Open fails, returning null destroys the device, which frees whatever had been opened;
    // `error` has been filled by then.
    auto device = std::make_unique<SdlDevice>();
    if (!device->Open(options, error, warnings)) return nullptr;
    return device;
}

}  // namespace ember
