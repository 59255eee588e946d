#include "app/replay/run_keeper.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/device_events.h"
#include "app/focus_pause.h"
#include "app/replay/record_file.h"
#include "platform/public/components/audio_source.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "report/daily.h"
#include "ui/resume_progress.h"
#include "ui/resume_run.h"
#include "ui/save_replay.h"

namespace ember {

namespace {

// The first component of type T anywhere in the scene, switched off or not (the title's resume
// button and the resume's panel are off until they are wanted).
template <class T>
T* FindAnywhere(const Object& o) {
    if (T* found = o.Find<T>()) return found;
    for (const Object* child : o.Children())
        if (T* found = FindAnywhere<T>(*child)) return found;
    return nullptr;
}

template <class T>
T* FindAnywhere(const Scene* scene) {
    if (!scene) return nullptr;
    for (const Object* root : scene->Roots())
        if (T* found = FindAnywhere<T>(*root)) return found;
    return nullptr;
}

// What the device says of the screen and the focus, which a resume keeps for the run.
bool Lasting(DeviceEventKind kind) {
    using K = DeviceEventKind;
    return kind == K::Resize || kind == K::FocusLost || kind == K::FocusGained || kind == K::Backgrounded ||
           kind == K::Foregrounded;
}

bool Leaves(const FrameInput& input) {
    for (const DeviceEvent& e : input.events)
        if (e.kind == DeviceEventKind::Backgrounded || e.kind == DeviceEventKind::FocusLost) return true;
    return false;
}

}  // namespace

RunKeeper::RunKeeper(Engine& engine, std::unique_ptr<SettingsStorage> storage, std::uint32_t firstSeed)
    : engine_(engine), storage_(std::move(storage)), seed_(firstSeed) {
    engine_.beforeRequestedLoad = [this](std::optional<std::uint32_t> seed) {
        seed_ = seed ? *seed : FreeSeed(engine_.Rng());
        engine_.Rng().Seed(seed_);
    };
    storage_->HoldOthersOff();  // and the temporary files of saves that were killed are gone
    SceneChanged();
}

RunKeeper::~RunKeeper() { engine_.beforeRequestedLoad = nullptr; }

float RunKeeper::BeginFrame(FrameInput device, FocusPause& focus) {
    if (resume_) {
        // Fingers and keys wait for the run; a quit goes through, and what the device says of
        // the screen and the focus meanwhile comes to the run once it is back.
        for (const DeviceEvent& e : device.events) {
            if (e.kind == DeviceEventKind::Quit) engine_.RequestQuit();
            if (Lasting(e.kind)) afterResume_.push_back(e);
        }
        // Whole frames while the batch lasts; its last one runs as the host's frame, and is shown.
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        while (resume_->Played() + 1 < resume_->Frames() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kResumeBatch) {
            engine_.Frame(resume_->BeginFrame(engine_, focus));
            if (!resume_->EndFrame(engine_, error)) {
                PartedResume(error);
                return 0;
            }
        }
        ShowProgress(float(resume_->Played() + 1) / float(resume_->Frames()));
        return resume_->BeginFrame(engine_, focus);
    }
    if (comeBack_) {
        // The resumed run waits under its pause panel, and the player is here, whatever the
        // record's last frames said: the focus leaves and comes back, as a device would say,
        // so that the record keeps it as input like any other.
        comeBack_ = false;
        std::vector<DeviceEvent> back(2);
        back[0].kind = DeviceEventKind::FocusLost;
        back[1].kind = DeviceEventKind::FocusGained;
        if (focus.IsAway(FocusPause::Away::Background)) back.emplace_back().kind = DeviceEventKind::Foregrounded;
        if (!(engine_.ScreenSize() == liveScreen_)) {
            DeviceEvent resize;
            resize.kind = DeviceEventKind::Resize;
            resize.size = liveScreen_;
            back.push_back(resize);
        }
        back.insert(back.end(), afterResume_.begin(), afterResume_.end());
        afterResume_.clear();
        device.events.insert(device.events.begin(), back.begin(), back.end());
    }
    ApplyFrameInput(device, engine_, focus);
    saveNow_ = saveNow_ || Leaves(device);
    recorder_.Add(device);
    return device.seconds;
}

void RunKeeper::EndFrame() {
    if (resume_) {
        std::string error;
        if (!resume_->EndFrame(engine_, error)) {
            PartedResume(error);
        } else if (resume_->Done()) {
            EndResume();
        }
        return;
    }
    recorder_.EndFrame(engine_);
    if (engine_.ActiveScene() != seen_) {
        SceneChanged();
    } else if (recorder_.On() && !RunIsOn(engine_)) {
        Ended();
    }
    SaveAsked();
    if (offer_ && offer_->asked) {
        offer_->asked = false;
        BeginResume();
        return;
    }
    if (recorder_.On() && (saveNow_ || engine_.Clock().InterfaceTime() - lastSave_ >= kSaveEvery)) Save();
    saveNow_ = false;
}

// A run that was on is left (Restart, Menu) and forgotten; a new run begins its record; the
// title offers what is kept.
void RunKeeper::SceneChanged() {
    seen_ = engine_.ActiveScene();
    offer_ = nullptr;
    progress_ = nullptr;
    ended_.clear();
    saves_.clear();
    if (recorder_.On()) Forget();
    if (RunIsOn(engine_)) {
        recorder_.Begin(engine_, seed_);
        Save();
    } else {
        Offer();
    }
}

// Every write holds the others off, as the stored settings' do, so that whoever holds them off
// may remove what a killed save left.
void RunKeeper::Save() {
    const std::unique_ptr<SettingsLock> hold = storage_->HoldOthersOff();
    if (!storage_->Write(recorder_.Text())) engine_.Log().WriteOnce("run record", "warning: the run could not be kept");
    lastSave_ = engine_.Clock().InterfaceTime();
}

void RunKeeper::SaveNow() {
    if (recorder_.On() && !resume_) Save();
}

void RunKeeper::Forget() {
    recorder_.Stop();
    storage_->Remove();
}

// The run is over (the mage fell, or the level ended): nothing to resume, but its record stays
// for the panel's "Save replay" until the scene changes.
void RunKeeper::Ended() {
    ended_ = recorder_.Text();
    if (const Scene* scene = engine_.ActiveScene())
        scene->ForEachObject([&](Object& o) {
            if (SaveReplay* save = o.Find<SaveReplay>()) saves_.push_back(save);
        });
    Forget();
}

void RunKeeper::SaveAsked() {
    for (SaveReplay* save : saves_) {
        if (!save->asked) continue;
        save->asked = false;
        save->Said(saver_ ? saver_(SavedReplayName(std::time(nullptr)), PackedRecord(ended_)) : "Not saved");
    }
}

void RunKeeper::Offer() {
    offer_ = FindAnywhere<ResumeRun>(engine_.ActiveScene());
    if (!offer_) return;
    kept_.reset();
    if (const std::optional<std::string> text = storage_->Read()) {
        std::string error;
        kept_ = ParseRecord(*text, error);
        if (kept_) error = RefusalOf(kept_->header, engine_);
        if (!error.empty()) {
            kept_.reset();
            PutAside(error);
        }
    }
    offer_->Offer(kept_ ? float(LastSecond(*kept_)) : -1);
}

void RunKeeper::PutAside(const std::string& why) {
    std::string failed;
    const std::optional<std::string> aside = storage_->SetAside(failed);
    engine_.Log().Write("warning: the kept run cannot be resumed (" + why + "); " +
                        (aside ? "it was put aside as " + *aside : "it could not be put aside: " + failed));
}

void RunKeeper::BeginResume() {
    if (!kept_) return;
    resume_.emplace(std::move(*kept_));
    kept_.reset();
    liveScreen_ = engine_.ScreenSize();
    std::string error;
    if (!resume_->Start(engine_, error)) {
        resume_.reset();
        PutAside(error);
        Offer();
        return;
    }
    // Replayed silent and still: a run's worth of shots and hits would otherwise sound and buzz at once.
    sound_ = engine_.Sound();
    engine_.SetSound(nullptr);
    haptics_ = engine_.GetHaptics();
    engine_.SetHaptics(nullptr);
    seen_ = engine_.ActiveScene();
    offer_ = nullptr;
    progress_ = FindAnywhere<ResumeProgress>(engine_.ActiveScene());
    if (resume_->Frames() == 0) {
        EndResume();
    } else {
        ShowProgress(0);
    }
}

namespace {

// The fingers a record leaves on the glass, let go: the device's fingers now are others.
std::vector<DeviceEvent> LetGoAtTheEnd(const ParsedRecord& record) {
    std::vector<DeviceEvent> held;
    for (const RecordedFrame& f : record.frames)
        for (const DeviceEvent& e : f.input.events) {
            const auto same = [&](const DeviceEvent& h) { return h.pointerId == e.pointerId; };
            if (e.kind == DeviceEventKind::PointerDown) held.push_back(e);
            if (e.kind == DeviceEventKind::PointerUp || e.kind == DeviceEventKind::PointerCancel)
                held.erase(std::remove_if(held.begin(), held.end(), same), held.end());
        }
    for (DeviceEvent& e : held) e.kind = DeviceEventKind::PointerCancel;
    return held;
}

}  // namespace

// The sound back, and the music the run was playing.
void RunKeeper::Resound() {
    engine_.SetSound(sound_);
    engine_.SetHaptics(haptics_);
    if (const Scene* scene = engine_.ActiveScene())
        for (const Object* root : scene->Roots()) Resound(*root);
}

void RunKeeper::Resound(const Object& o) {
    if (!o.ActiveInHierarchy()) return;
    if (AudioSource* source = o.Find<AudioSource>()) source->PlayAgainIfLooping();
    for (const Object* child : o.Children()) Resound(*child);
}

void RunKeeper::EndResume() {
    Resound();
    const std::vector<DeviceEvent> letGo = LetGoAtTheEnd(resume_->Record());
    afterResume_.insert(afterResume_.begin(), letGo.begin(), letGo.end());
    ShowProgress(1);
    recorder_.Continue(resume_->Record());
    resume_.reset();
    comeBack_ = true;
    Save();
}

// The record does not lead where the run went: it is put aside, and the title comes back.
void RunKeeper::PartedResume(const std::string& why) {
    PutAside(why);
    resume_.reset();
    engine_.SetSound(sound_);
    engine_.SetHaptics(haptics_);
    engine_.RequestLoad(0);
}

void RunKeeper::ShowProgress(float done) {
    if (progress_) progress_->Show(done);
}

}  // namespace ember
