#include "app/device_events.h"

#include "app/focus_pause.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/key_focus.h"
#include "platform/routing/ui_router.h"
#include "player/contador.h"
#include "ui/pause.h"

namespace ember {

namespace {

void QueuePointer(PointerPhase phase, const DeviceEvent& e, Engine& engine) {
    engine.Ui().Queue({phase, {e.position, e.pointerId}});
}

struct Run {
    Pause* pause = nullptr;
    Contador* clock = nullptr;
};

// Only the top-level objects are looked at: this runs every frame, and a crowded level holds
// thousands of enemies under its wave director. A level's scene has both.
Run FindRun(const Scene& scene) {
    Run run;
    for (Object* o : scene.Roots()) {
        if (!o->ActiveInHierarchy()) continue;
        if (!run.pause) run.pause = o->Find<Pause>();
        if (!run.clock) run.clock = o->Find<Contador>();
    }
    return run;
}

Run FindRun(Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    return scene ? FindRun(*scene) : Run{};
}

// A tap on it, as a finger would give.
void Press(Scene& scene, Button* b) {
    if (b) scene.RunStep(b, "key", [&] { b->Click(); });
}

}  // namespace

void ApplyDeviceEvent(const DeviceEvent& e, Engine& engine, FocusPause& focus) {
    using Kind = DeviceEventKind;
    using Away = FocusPause::Away;
    // Whoever comes back to a run finds it paused under its panel, waiting for Resume.
    const auto leave = [&](Away why) {
        if (!focus.IsAway()) PauseTheRun(engine);
        focus.Leave(why, engine.Clock());
    };
    switch (e.kind) {
    case Kind::PointerDown: QueuePointer(PointerPhase::Down, e, engine); break;
    case Kind::PointerMove: QueuePointer(PointerPhase::Move, e, engine); break;
    case Kind::PointerUp: QueuePointer(PointerPhase::Up, e, engine); break;
    case Kind::PointerCancel: QueuePointer(PointerPhase::Cancel, e, engine); break;
    case Kind::Back: PressBack(engine); break;
    case Kind::Confirm: PressFocused(engine); break;
    case Kind::FocusNext: MoveFocus(engine, 1); break;
    case Kind::FocusPrevious: MoveFocus(engine, -1); break;
    case Kind::ChooseButton: PressChoice(engine, e.choice); break;
    case Kind::Resize: engine.SetScreenSize(e.size); break;
    case Kind::FocusLost: leave(Away::Unfocused); break;
    case Kind::FocusGained: focus.Return(Away::Unfocused, engine.Clock()); break;
    case Kind::Backgrounded: leave(Away::Background); break;
    case Kind::Foregrounded: focus.Return(Away::Background, engine.Clock()); break;
    case Kind::Quit: engine.RequestQuit(); break;
    case Kind::ControllerLost: PauseTheRun(engine); break;
    }
}

bool RunIsOn(Engine& engine) {
    const Run run = FindRun(engine);
    return run.pause && run.clock && !run.clock->Acabar;
}

// The title screen carries a Pause too, to set the speed back to 1, but no clock: there is no
// run to pause. A halted game (the upgrade offer, a pause already shown) is left alone.
void PauseTheRun(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene || engine.Clock().Speed() <= 0 || !RunIsOn(engine)) return;
    Pause* pause = FindRun(*scene).pause;
    const Object* panel = pause->panel.Get();
    if (panel && panel->ActiveSelf()) return;
    scene->RunStep(pause, "back", [&] { pause->p(); });
}

void PressBack(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (KeyFocus* keys = ShownKeyFocus(*scene)) {
        Press(*scene, keys->BackButton());
        return;
    }
    PauseTheRun(engine);
}

bool BackIsTheGames(Engine& engine) {
    const Run run = FindRun(engine);
    return run.pause && run.clock;
}

void PressFocused(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (KeyFocus* keys = ShownKeyFocus(*scene)) Press(*scene, keys->Focused());
}

void PressChoice(Engine& engine, int choice) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (KeyFocus* keys = ShownKeyFocus(*scene)) Press(*scene, keys->Choice(choice));
}

void MoveFocus(Engine& engine, int step) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (KeyFocus* keys = ShownKeyFocus(*scene)) keys->MoveFocus(step);
}

}  // namespace ember
