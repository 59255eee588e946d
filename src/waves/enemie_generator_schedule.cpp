// The wave director's schedule: each frame its timer advances and runs through the steps of
// the three phases; the bosses' deaths move it from phase to phase and end the level.
#include <array>

#include "platform/public/objects/object.h"
#include "report/run_report.h"
#include "waves/enemie_generator.h"
#include "waves/spawn_streams.h"

namespace ember {

namespace {

using G = EnemieGenerator;

struct IntervalChange {
    float G::*interval = nullptr;  // null: an unused slot
    float by = 0;                  // seconds added to that stream's wait
};

struct ScheduleStep {
    float G::*time;                       // when on the timer, seconds
    const char* logLine;                  // for the development log, or null
    std::array<IntervalChange, 4> changes;
    const G::Stream* starts;              // the stream it starts, or null
};

// How long a step's window stays open on the timer, seconds. Each firing step raises the timer
// by kJump, more than the window, so a step fires once between two resets of the timer.
constexpr float kWindow = 0.05f;
constexpr float kJump = 0.1f;

using S = SpawnStreams;

// The dead: tiny zombies from the start, then zombies, skeletons, and their king.
const std::array<ScheduleStep, 6> kZSteps{{
    {&G::s1, nullptr, {{{&G::tinyZInterval, -0.5f}}}, nullptr},
    {&G::s2, nullptr, {{{&G::tinyZInterval, 0.5f}}}, &S::zom},
    {&G::s3, nullptr, {{{&G::tinyZInterval, 0.5f}, {&G::zomInterval, 0.5f}}}, nullptr},
    {&G::s4, nullptr, {{{&G::tinyZInterval, -2}, {&G::zomInterval, -1.5f}}}, nullptr},
    {&G::s5, nullptr, {{{&G::tinyZInterval, 1.5f}, {&G::zomInterval, 1}}}, &S::skel},
    {&G::s6, nullptr, {{{&G::tinyZInterval, -0.2f}, {&G::zomInterval, -0.2f}, {&G::skelInterval, -0.2f}}}, &S::bigZ},
}};

// The orcs, closed by their warlord.
const std::array<ScheduleStep, 9> kOSteps{{
    {&G::w1, "a", {{{&G::tinyOrcInterval, -0.5f}}}, &S::tinyOrc},
    {&G::w2, "b", {{{&G::tinyOrcInterval, 0.5f}}}, &S::orc},
    {&G::w3, nullptr, {{{&G::tinyOrcInterval, -0.5f}, {&G::orcInterval, -0.5f}}}, nullptr},
    {&G::w4, nullptr, {{{&G::tinyOrcInterval, -1.7f}, {&G::orcInterval, -1.5f}}}, nullptr},
    {&G::w5, nullptr, {{{&G::tinyOrcInterval, 1}, {&G::orcInterval, 1}}}, &S::morc},
    {&G::w6, nullptr, {{{&G::tinyOrcInterval, -0.4f}, {&G::orcInterval, -0.4f}, {&G::morcInterval, -0.4f}}}, nullptr},
    {&G::w8, nullptr, {{{&G::tinyOrcInterval, 0.2f}, {&G::orcInterval, 0.2f}, {&G::morcInterval, 0.2f}}}, &S::sorc},
    {&G::w10, nullptr,
     {{{&G::tinyOrcInterval, -0.5f}, {&G::orcInterval, -0.2f}, {&G::morcInterval, -0.2f}, {&G::sorcInterval, 0.2f}}},
     nullptr},
    {&G::w11, nullptr,
     {{{&G::tinyOrcInterval, -0.2f}, {&G::orcInterval, -0.2f}, {&G::morcInterval, -0.2f}, {&G::sorcInterval, -0.2f}}},
     &S::bOrc},
}};

// The demons, on the same times as the orcs, closed by their lord.
const std::array<ScheduleStep, 9> kDSteps{{
    {&G::w1, nullptr, {}, &S::tinyD},
    {&G::w2, nullptr, {{{&G::dInterval, 0.8f}}}, &S::d},
    {&G::w3, nullptr, {{{&G::tinyDInterval, 0.2f}, {&G::dInterval, -0.3f}}}, nullptr},
    {&G::w4, nullptr, {{{&G::tinyDInterval, -0.4f}, {&G::dInterval, -1.3f}}}, nullptr},
    {&G::w5, nullptr, {{{&G::tinyDInterval, 0.6f}, {&G::dInterval, 1.5f}}}, &S::w},
    {&G::w6, nullptr, {{{&G::tinyDInterval, -0.4f}, {&G::dInterval, -0.4f}, {&G::wInterval, -0.4f}}}, nullptr},
    {&G::w8, nullptr, {{{&G::tinyDInterval, 0.4f}, {&G::dInterval, 0.4f}, {&G::wInterval, 0.4f}}}, &S::m},
    {&G::w10, nullptr,
     {{{&G::tinyDInterval, -0.3f}, {&G::dInterval, -0.2f}, {&G::wInterval, -0.2f}, {&G::mInterval, 0.2f}}},
     nullptr},
    {&G::w11, nullptr,
     {{{&G::tinyDInterval, 1}, {&G::dInterval, 1}, {&G::wInterval, 1}, {&G::mInterval, 1}}},
     &S::bD},
}};

struct Phase {
    bool G::*flag;
    const ScheduleStep* steps;
    std::size_t count;
};

const std::array<Phase, 3> kPhases{{
    {&G::onz, kZSteps.data(), kZSteps.size()},
    {&G::ono, kOSteps.data(), kOSteps.size()},
    {&G::ond, kDSteps.data(), kDSteps.size()},
}};

// A step fires while the timer lies in its window. A slow frame (more than kWindow of game
// time: a stalled phone, or game speed 32) can carry the timer over a whole window in one
// advance; such a step fires in that frame too, or a boss would never come. Frames of kWindow
// or less can never do that, so they see no difference. The jumps of earlier firing steps are
// not part of the frame's advance: a window that only a jump passed over stays unfired.
bool Fires(float t, float timer, float from, float to) {
    const float close = t + kWindow;
    const bool inWindow = t <= timer && timer <= close;
    const bool carriedAcross = from <= t && close < to;
    return inWindow || carriedAcross;
}

}  // namespace

// Once the run is over no step fires and the level does not end over the death panel: the
// panels stay as the end of the run left them.
void EnemieGenerator::Update() {
    const float from = timer;
    timer += FrameTime();
    if (RunIsOver()) return;
    RunSchedule(from);
    if (hasend && GetObject().ChildCount() == 0) end();
}

bool EnemieGenerator::RunIsOver() const { return cnt->Acabar; }

void EnemieGenerator::RunSchedule(float from) {
    const float to = timer;
    for (const Phase& phase : kPhases) {
        for (std::size_t i = 0; i < phase.count; ++i) {
            const ScheduleStep& step = phase.steps[i];
            if (!(this->*phase.flag) || !Fires(this->*step.time, timer, from, to)) continue;
            if (step.logLine) Log(step.logLine);
            timer += kJump;
            for (const IntervalChange& c : step.changes)
                if (c.interval) this->*c.interval += c.by;
            if (step.starts) StartStream(*step.starts);
        }
    }
}

// Called by a boss's death: 2 after the first, 3 after the second, 4 after the third. It does
// not look at the current phase.
void EnemieGenerator::changeTate(int state) {
    if (state == 2) {
        timer = 0;
        onz = false;
        ono = true;
        StartRoutine("too");
        if (RunReport* r = report.Get()) r->PhaseBegan(2);
    } else if (state == 3) {
        timer = 0;
        ono = false;
        ond = true;
        StartRoutine("tod");
        if (RunReport* r = report.Get()) r->PhaseBegan(3);
    } else if (state == 4) {
        ond = false;
        hasend = true;
    }
}

// The new phase's music comes 11 seconds after its first spawns.
Routine EnemieGenerator::too() {
    co_await Wait(10);
    zfa->FadeSound();
    co_await Wait(1);
    ophase->GetObject().SetActive(true);
    ofia->FadeSound();
}

Routine EnemieGenerator::tod() {
    co_await Wait(10);
    ofa->FadeSound();
    co_await Wait(1);
    dphase->GetObject().SetActive(true);
    dfia->FadeSound();
    dfilter->SetActive(true);
}

// Clears `hasend` first, so the level ends once.
void EnemieGenerator::end() {
    hasend = false;
    if (RunReport* r = report.Get()) r->RunEnded(RunEnd::LevelEnd);
    anim->SetBool("exit", true);
    endpanel->SetActive(true);
    cnt->stop();
}

}  // namespace ember
