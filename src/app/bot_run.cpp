/*
 * Drives a headless run: Play looks up the scene's report, sets the speed and hands the object to
 * RunFrames. BeginFrame checks for the end, lets the autopilot act, then applies and records its
 * input; EndFrame notes the time taken and counts the frame.
 */
#include "app/bot_run.h"

#include <chrono>

#include "app/replay/frame_input.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "report/run_report.h"

namespace ember {

namespace {

// A run the autopilot cannot end (no report, a halt it never lifts) stops after this much real
// time: longer than the level lasts.
constexpr double kLongestRun = 3 * 3600;

}  // namespace

BotRun::BotRun(const Atlas& atlas, BotRunOptions options)
    : autopilot_(atlas, options.profile, options.seed), options_(options) {}

RunReport* BotRun::Play(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    const ObjectRef holder = scene ? scene->FindWithTag("report") : ObjectRef();
    report_ = holder ? holder->Find<RunReport>() : nullptr;
    engine.Clock().SetSpeed(options_.speed);
    if (record_ && scene) recorder_.Begin(engine, options_.seed);
    const auto start = std::chrono::steady_clock::now();
    RunFrames(engine, *this);
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_;
}

bool BotRun::Over(Engine& engine) {
    if (!report_ || engine.Clock().InterfaceTime() > kLongestRun) return true;
    if (report_->ended != RunEnd::None) return true;
    // Reached only while the report shows no end, so a run that ends just as the limit passes does
    // not count as stopped by time.
    timeLimit_ = options_.until > 0 && report_->Seconds() >= options_.until;
    return timeLimit_;
}

float BotRun::BeginFrame(Engine& engine) {
    if (Over(engine)) return -1;
    input_.seconds = kFrameSeconds;
    input_.heldSpeed = options_.speed;
    input_.events.clear();
    // The first look gets 0 seconds, as no frame has gone by yet.
    autopilot_.Act(*engine.ActiveScene(), frames_ == 0 ? 0 : kFrameSeconds, input_.events);
    ApplyFrameInput(input_, engine, focus_);
    recorder_.Add(input_);
    // Started after the autopilot's work and the recording, so neither counts towards the frame's
    // measured time.
    frameStart_ = std::clock();
    return kFrameSeconds;
}

void BotRun::EndFrame(Engine& engine) {
    frameMs_.push_back(1000.0 * double(std::clock() - frameStart_) / CLOCKS_PER_SEC);
    recorder_.EndFrame(engine);
    ++frames_;
}

}  // namespace ember
