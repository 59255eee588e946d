// Roles that a component plays for game folders that must not know its type: the survival clock
// is the run's clock, a screen shake takes requests, a boss hears of its own death. The folder
// that asks finds the role on an object (FindRole) and never includes the folder that plays it.
#pragma once

#include "platform/public/objects/object.h"

namespace ember {

// What the run's times are read from: the run report keeps every time on it.
class RunClock {
public:
    virtual float Elapsed() const = 0;  // seconds of the run so far

protected:
    ~RunClock() = default;
};

// A one-shot screen shake: requests before its next step give one shake.
class ShakeRequests {
public:
    virtual void Request() = 0;

protected:
    ~ShakeRequests() = default;
};

// A boss: told of its death by its SimpleEnemie, while it is still all there.
class BossDeath {
public:
    virtual void die() = 0;

protected:
    ~BossDeath() = default;
};

// The first component of `object` that plays `Role`; null if none does.
template <class Role>
Role* FindRole(const Object& object) {
    for (const ObjectPart& part : object.Components())
        if (auto* role = dynamic_cast<Role*>(part.component)) return role;
    return nullptr;
}

// One request to the shake on `shake`; an object without one, or none at all, shakes nothing.
inline void RequestShake(const ObjectRef& shake) {
    if (ShakeRequests* s = shake ? FindRole<ShakeRequests>(*shake) : nullptr) s->Request();
}

}  // namespace ember
