// A list of actions wired in the scene data: a button's click, a touch area's press, drag and
// release, a screen-shake event. Each action calls one reflected method of one component.
//
//     "onClick": [{"target": "Canvas/PausePanel", "call": "Object.SetActive", "arg": true},
//                 {"target": "Canvas/Pause", "call": "Pause.pause"}]
#pragma once

#include <string>
#include <vector>

#include "platform/public/data/call_arg.h"
#include "platform/public/data/field_codec.h"
#include "platform/public/objects/handle.h"

namespace ember {

class Component;

struct EventAction {
    SlotId target;       // the component to call (the object, for Object.SetActive)
    std::string method;  // one of its reflected methods
    CallArg arg;         // the bound argument, if any
    // Methods that take a pointer event receive the event that fired the list instead.
    bool passEvent = false;
    bool onObject = false;  // Object.SetActive: shows or hides `target`
    std::string call;       // as the scene data names it: "Pause.pause", for messages
};

class EventList {
public:
    std::vector<EventAction> actions;

    // Runs the actions in list order, for `owner` (the component whose field the list is). An
    // action whose target is gone is skipped, and reported once in the development log.
    void Invoke(const Component& owner, const CallArg& event = {}) const;
    bool Empty() const { return actions.empty(); }

private:
    void ReportGone(const Component& owner, std::size_t action) const;
};

template <>
const FieldCodec& Codec<EventList>::Get();

}  // namespace ember
