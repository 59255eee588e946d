// A list of actions wired in the scene data: a button's click, a touch area's press, drag and
// release, a screen-shake event. Each action calls one reflected method of one component.
#pragma once

#include <string>
#include <vector>

#include "platform/call_arg.h"
#include "platform/handle.h"

namespace ember {

struct EventAction {
    SlotId target;       // the component to call (the object, for Object.SetActive)
    std::string method;  // one of its reflected methods
    CallArg arg;         // the bound argument, if any
    // Methods that take a pointer event receive the event that fired the list instead.
    bool passEvent = false;
    bool onObject = false;  // Object.SetActive: shows or hides `target`
};

class EventList {
public:
    std::vector<EventAction> actions;

    // Runs the actions in list order; an action whose component is gone is skipped.
    void Invoke(const CallArg& event = {}) const;
    bool Empty() const { return actions.empty(); }
};

}  // namespace ember
