/*
 * Runs wired actions by turning each stored id into a live object or component just before its
 * call, holding no pointer from one action to the next.
 */
#include "platform/event_list.h"

#include "platform/object.h"
#include "platform/scene.h"

namespace ember {

void EventList::Invoke(const CallArg& event) const {
    for (const EventAction& a : actions) {
        if (a.onObject) {
            if (Object* o = LookUpObject(a.target)) o->SetActive(a.arg.AsBool());
            continue;
        }
        Component* c = LookUpComponent(a.target);
        if (!c) continue;
        c->GetScene().CallByName(*c, a.method, a.passEvent ? event : a.arg);
    }
}

}  // namespace ember
