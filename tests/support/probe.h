// Test components: they record what the scene does to them, in order, into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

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

}  // namespace ember::test
