/*
 * Start books the object's removal once; Update then overwrites the body's velocity every frame.
 */
#include "waves/m_over.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(MOver) { type.Field("velocity", &MOver::velocity).Field("rb", &MOver::rb); }

void MOver::Start() { Remove(GetObject(), 10); }

void MOver::Update() { rb->SetVelocity(velocity); }

}  // namespace ember
