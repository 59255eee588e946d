#include "waves/big_o.h"

namespace ember {

EMBER_REFLECT(BigO) {}

}  // namespace ember
