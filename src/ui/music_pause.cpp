/*
 * Flips the stored volume between 0 and 1 and applies it to the engine.
 */
#include "ui/music_pause.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(MusicPause) { type.Method("change", &MusicPause::change); }

void MusicPause::change() {
    Engine& engine = GetScene().GetEngine();
    const float master = engine.MasterVolume();
    // A master volume between the two changes nothing stored; the stored value is applied again.
    if (master == 1) SetStoredFloat("volume", 0);
    else if (master == 0) SetStoredFloat("volume", 1);
    engine.SetMasterVolume(GetStoredFloat("volume"));
}

}  // namespace ember
