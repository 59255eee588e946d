/*
 * At set-up the object's active state is set outright from the engine log's DeveloperRun().
 */
#include "ui/developer_only.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace ember {

EMBER_REFLECT(DeveloperOnly) {}

void DeveloperOnly::Start() { GetObject().SetActive(GetScene().GetEngine().Log().DeveloperRun()); }

}  // namespace ember
