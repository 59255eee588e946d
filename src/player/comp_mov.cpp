/*
 * Update stores the axis reading and FixedUpdate moves by it; the scene runs fixed steps before
 * updates, so they use an earlier frame's reading.
 */
#include "player/comp_mov.h"

#include "platform/public/engine/engine.h"

namespace ember {

EMBER_REFLECT(compMov) {
    type.Field("moveSpeed", &compMov::moveSpeed).Field("rb", &compMov::rb).State("movement", &compMov::movement);
}

void compMov::Update() {
    const Input& input = GetEngine().GetInput();
    movement = {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
}

void compMov::FixedUpdate() { rb->MovePosition(rb->Position() + movement * moveSpeed * FrameTime()); }

}  // namespace ember
