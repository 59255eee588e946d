// Where the engine sends fingers and the mouse, first in each frame: the interface's router
// (platform/routing/ui_router.h) registers itself at start-up, so that the engine needs to know nothing
// of the interface. Without one, pointers reach nothing.
#pragma once

#include <memory>

#include "platform/public/data/call_arg.h"

namespace ember {

class Input;
class Scene;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    PointerPhase phase;
    PointerEvent event;
};

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void Queue(const PointerInput& p) = 0;
    // Delivers the queued events to the scene (the first step of a frame).
    virtual void Dispatch(Scene& scene, Input& input) = 0;
    // Forgets every held finger (a new scene).
    virtual void Reset() = 0;

    // What each engine makes its router with.
    using Maker = std::unique_ptr<PointerRouter> (*)();
    struct Registrar {
        explicit Registrar(Maker make);
    };
    static std::unique_ptr<PointerRouter> Make();
};

}  // namespace ember
