#include "ui/boton_reiniciar_nivel.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(Botonreiniciarnivel) {
    type.Field("anim", &Botonreiniciarnivel::anim)
        .Method("Reiniciar", &Botonreiniciarnivel::Reiniciar)
        .Method("load", &Botonreiniciarnivel::load);
}

void Botonreiniciarnivel::Reiniciar() {
    SetGameSpeed(1);
    anim->SetBool("exit", true);
    Invoke("load", 3);
}

// A daily tried again is the same daily: its date's wood once more.
void Botonreiniciarnivel::load() {
    Engine& engine = GetScene().GetEngine();
    if (const std::uint32_t seed = engine.Rng().Seeded(); DailyDay(seed)) engine.RequestSeed(seed);
    engine.RequestLoad(GetScene().Name());
    SetGameSpeed(1);
}

}  // namespace ember
