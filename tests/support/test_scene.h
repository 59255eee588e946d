// A small scene builder for tests: an engine with in-memory settings, objects made in one line,
// frames stepped at a fixed length.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loading/scene_loader.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember::test {

// Settings kept in memory; `text` is what a file would hold.
class MemorySettings : public SettingsStorage {
public:
    explicit MemorySettings(std::optional<std::string>* text) : text_(text) {}
    std::optional<std::string> Read() override { return *text_; }
    bool Write(const std::string& t) override {
        *text_ = t;
        return true;
    }
    bool Remove() override {
        text_->reset();
        return true;
    }
    std::optional<std::string> SetAside(std::string&) override {
        text_->reset();
        return "(aside)";
    }

private:
    std::optional<std::string>* text_;
};

class TestScene {
public:
    TestScene();
    // Loads a scene text as if it were data/scenes/test.json (so "include": ["level/avatar.json"]
    // works); a problem fails the test.
    explicit TestScene(const std::string& sceneJson);

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->ActiveScene(); }

    Object& Make(const std::string& name, Object* parent = nullptr) { return scene().CreateObject(name, parent); }
    template <class T>
    T& Add(Object& o) {
        return scene().AddComponent<T>(o);
    }
    Object* Find(const std::string& path) { return scene().FindByPath(path); }

    // Steps `n` frames of `seconds` real time each.
    void Frames(int n, float seconds = 0.02f);
    // The development-log lines since the last call.
    std::vector<std::string> Log() { return engine_->Log().TakeNew(); }
    // The texts of the number effects that show (started), oldest first.
    std::vector<std::string> ShownNumbers() {
        std::vector<std::string> shown;
        const EffectStore& effects = scene().Effects();
        for (std::size_t i = 0; i < effects.StartedNumbers(); ++i) shown.push_back(effects.Numbers()[i].text);
        return shown;
    }

    std::optional<std::string> settingsText;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace ember::test
