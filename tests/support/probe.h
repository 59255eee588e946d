// Test components: they record what the scene does to them, in order, into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/public/objects/component.h"
#include "platform/public/objects/object.h"

namespace ember::test {

std::vector<std::string>& Journal();

// Writes "<name>.<step>" into the journal at each step; its routines and fields let tests
// wire references, waits and delayed calls.
class Probe : public Component {
    EMBER_COMPONENT(Probe)
    std::string name = "probe";
    ObjectRef other;
    Ref<Probe> peer;
    TemplateRef spawn;
    float wait = 1;
    int counter = 0;
    bool logUpdates = false;

    void Start() override;
    void Update() override;
    void Count() { ++counter; }
    void Add(int n) { counter += n; }
    void Note(const std::string& what) { Journal().push_back(name + "." + what); }
    // Waits `wait` seconds of game time, writes "<name>.waited", then one frame, "<name>.next".
    Routine Waiter();
    // The same in interface time.
    Routine InterfaceWaiter();
    // Dereferences `other` (which tests leave empty) between two journal lines.
    void UseOther();
};

// Looks for the tag "Seeker" at set-up, as game code looks for the avatar.
class TagSeeker : public Component {
    EMBER_COMPONENT(TagSeeker)
    ObjectRef found;

    void Start() override;
};

// Notes "<name>.enable", "<name>.disable", "<name>.start" and "<name>.remove" into the journal.
class LifeProbe : public Component {
    EMBER_COMPONENT(LifeProbe)
    std::string name = "life";

    void OnEnable() override { Journal().push_back(name + ".enable"); }
    void OnDisable() override { Journal().push_back(name + ".disable"); }
    void Start() override { Journal().push_back(name + ".start"); }
    void OnRemove() override { Journal().push_back(name + ".remove"); }
};

}  // namespace ember::test
