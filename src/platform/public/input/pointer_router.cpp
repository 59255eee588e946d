/*
 * Keeps one maker function: a Registrar stores it, and Make calls it or, with none stored, returns
 * a router that ignores everything.
 */
#include "platform/public/input/pointer_router.h"

#include "platform/public/engine/assertion.h"

namespace ember {

namespace {

// Pointers that no interface registered for go nowhere.
class NoRouter : public PointerRouter {
public:
    void Queue(const PointerInput&) override {}
    void Dispatch(Scene&, Input&) override {}
    void Reset() override {}
};

// A local static is ready on first use, whatever order static registrars run in.
PointerRouter::Maker& RegisteredMaker() {
    static PointerRouter::Maker make = nullptr;
    return make;
}

}  // namespace

PointerRouter::Registrar::Registrar(Maker make) {
    EMBER_ASSERT(!RegisteredMaker(), "two pointer routers registered");
    RegisteredMaker() = make;
}

std::unique_ptr<PointerRouter> PointerRouter::Make() {
    return RegisteredMaker() ? RegisteredMaker()() : std::make_unique<NoRouter>();
}

}  // namespace ember
