/*
 * Picks the icon's sprite each frame from the master volume; anything above 0 counts as on.
 */
#include "ui/mute_icon.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(MuteIcon) {
    type.Field("icon", &MuteIcon::icon).Field("on", &MuteIcon::on).Field("off", &MuteIcon::off);
}

void MuteIcon::Update() { icon->sprite = GetScene().GetEngine().MasterVolume() > 0 ? on : off; }

}  // namespace ember
