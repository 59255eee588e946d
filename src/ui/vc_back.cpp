/*
 * Rewrites the body's velocity every frame while go is set; the call Start schedules by name
 * clears go and sets off burst and shake.
 */
#include "ui/vc_back.h"

namespace ember {

EMBER_REFLECT(VCBack) {
    type.Field("ps", &VCBack::ps)
        .Field("ss", &VCBack::ss)
        .Field("velocity", &VCBack::velocity)
        .Field("rb", &VCBack::rb)
        .Field("go", &VCBack::go)
        .Method("back", &VCBack::back);
}

void VCBack::Start() { Invoke("back", 3.1f); }

void VCBack::Update() {
    if (go) rb->SetVelocity(velocity);
}

void VCBack::back() {
    ps->Play();
    ss->start = true;
    go = false;
}

}  // namespace ember
