#include "app/device_events.h"

#include "app/focus_pause.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets/ui_router.h"
#include "player/contador.h"
#include "ui/pause.h"

namespace ember {

namespace {

void QueuePointer(PointerPhase phase, const DeviceEvent& e, Engine& engine) {
    engine.Ui().Queue({phase, {e.position, e.pointerId}});
}

}  // namespace

void ApplyDeviceEvent(const DeviceEvent& e, Engine& engine, FocusPause& focus) {
    using Kind = DeviceEventKind;
    using Away = FocusPause::Away;
    switch (e.kind) {
    case Kind::PointerDown: QueuePointer(PointerPhase::Down, e, engine); break;
    case Kind::PointerMove: QueuePointer(PointerPhase::Move, e, engine); break;
    case Kind::PointerUp: QueuePointer(PointerPhase::Up, e, engine); break;
    case Kind::PointerCancel: QueuePointer(PointerPhase::Cancel, e, engine); break;
    case Kind::Back: PressBack(engine); break;
    case Kind::KeyPress: engine.Ui().QueueKey(e.key); break;
    case Kind::Resize: engine.SetScreenSize(e.size); break;
    case Kind::FocusLost: focus.Leave(Away::Unfocused, engine.Clock()); break;
    case Kind::FocusGained: focus.Return(Away::Unfocused, engine.Clock()); break;
    case Kind::Backgrounded: focus.Leave(Away::Background, engine.Clock()); break;
    case Kind::Foregrounded: focus.Return(Away::Background, engine.Clock()); break;
    case Kind::Quit: engine.RequestQuit(); break;
    }
}

// The title screen carries a Pause too, to set the speed back to 1; its panel is the fader,
// already shown, so Back leaves the title screen alone. Once the run has ended (the clock
// stopped: the death or the end panel is up) there is nothing left to pause.
void PressBack(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene || engine.Clock().Speed() <= 0) return;
    Pause* pause = nullptr;
    bool ended = false;
    scene->ForEachObject([&](Object& o) {
        if (!o.ActiveInHierarchy()) return;
        if (!pause) pause = o.Find<Pause>();
        if (const Contador* clock = o.Find<Contador>()) ended = ended || clock->Acabar;
    });
    if (!pause || ended) return;
    const Object* panel = pause->panel.Get();
    if (panel && panel->ActiveSelf()) return;
    scene->RunStep(pause, "back", [&] { pause->p(); });
}

}  // namespace ember
