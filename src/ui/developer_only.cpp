/*
 * Sets its object active or inactive at the start, by whether the engine's log reports a
 * developer's run.
 */
#include "ui/developer_only.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(DeveloperOnly) {}

void DeveloperOnly::Start() { GetObject().SetActive(GetScene().GetEngine().Log().DeveloperRun()); }

}  // namespace ember
