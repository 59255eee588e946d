/*
 * Every probe appends to one journal, so the order of steps can be compared across objects. The
 * journal is a function's static and outlives each scene, so a test that counts lines clears it
 * first.
 */
#include "support/probe.h"

namespace ember::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

EMBER_REFLECT(Probe) {
    type.Field("name", &Probe::name)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("spawn", &Probe::spawn)
        .Field("wait", &Probe::wait)
        .Field("counter", &Probe::counter)
        .Field("logUpdates", &Probe::logUpdates)
        .Method("Count", &Probe::Count)
        .Method("Add", &Probe::Add)
        .Method("Note", &Probe::Note)
        .Method("UseOther", &Probe::UseOther)
        .Routine("Waiter", &Probe::Waiter)
        .Routine("InterfaceWaiter", &Probe::InterfaceWaiter);
}

void Probe::Start() { Note("start"); }

void Probe::Update() {
    if (logUpdates) Note("update");
}

Routine Probe::Waiter() {
    Note("begin");
    // `wait` is read when the routine gets here, so a test sets it beforehand.
    co_await Wait(wait);
    Note("waited");
    co_await NextFrame();
    Note("next");
}

Routine Probe::InterfaceWaiter() {
    Note("begin");
    co_await InterfaceWait(wait);
    Note("waited");
    co_await NextFrame();
    Note("next");
}

void Probe::UseOther() {
    // With "before" written and "after" absent, the journal shows that the call through `other`
    // did not return.
    Note("before");
    other->SetActive(true);
    Note("after");
}

}  // namespace ember::test
