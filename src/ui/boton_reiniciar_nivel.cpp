#include "ui/boton_reiniciar_nivel.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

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

void Botonreiniciarnivel::load() {
    GetScene().GetEngine().RequestLoad(GetScene().Name());
    SetGameSpeed(1);
}

}  // namespace ember
