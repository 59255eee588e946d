/*
 * Installs a command on the runner that starts, swaps or stops an autopilot, and a hook that lets
 * it act before a frame. Both closures share one heap-held state, so the pilot, its event buffer
 * and the focus state outlive the call that set them up.
 */
#include "app/autopilot/scenario_autopilot.h"

#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/autopilot.h"
#include "app/device_events.h"
#include "app/focus_pause.h"
#include "app/scenario.h"
#include "platform/public/engine/engine.h"

namespace ember {

namespace {

struct Flying {
    std::optional<Autopilot> pilot;
    FocusPause focus;
    std::vector<DeviceEvent> events;

    void Hand(Engine& engine) {
        for (const DeviceEvent& e : events) ApplyDeviceEvent(e, engine, focus);
        events.clear();
    }
};

}  // namespace

void AddAutopilot(ScenarioRunner& runner, Engine& engine, std::function<const Atlas&()> atlas) {
    auto flying = std::make_shared<Flying>();
    runner.autopilot = [&runner, &engine, atlas, flying](const std::string& profile, unsigned seed, std::string& error) {
        if (flying->pilot) {
            // The old pilot's closing events must reach the engine before the pilot is destroyed.
            flying->pilot->LetGo(flying->events);
            flying->Hand(engine);
            flying->pilot.reset();
        }
        // Cleared before the profile is parsed, so "off" and an unknown name both leave no hook
        // that would dereference the empty pilot.
        runner.beforeFrame = nullptr;
        if (profile == "off") return true;
        const std::optional<Profile> p = ParseProfile(profile);
        if (!p) return error = "no profile \"" + profile + "\"; there are " + ProfileNames(), false;
        flying->pilot.emplace(atlas(), *p, seed);
        runner.beforeFrame = [&engine, flying](float seconds) {
            Scene* scene = engine.ActiveScene();
            if (!scene) return;
            flying->pilot->Act(*scene, seconds, flying->events);
            flying->Hand(engine);
        };
        return true;
    };
}

}  // namespace ember
