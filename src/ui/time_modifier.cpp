/*
 * Maps three methods without parameters, reflected by name, to fixed SetGameSpeed calls: 0, 1 and
 * 32.
 */
#include "ui/time_modifier.h"

namespace ember {

EMBER_REFLECT(timeModifier) {
    type.Method("pordos", &timeModifier::pordos)
        .Method("normal", &timeModifier::normal)
        .Method("porcuatro", &timeModifier::porcuatro);
}

void timeModifier::pordos() { SetGameSpeed(0); }
void timeModifier::normal() { SetGameSpeed(1); }
void timeModifier::porcuatro() { SetGameSpeed(32); }

}  // namespace ember
