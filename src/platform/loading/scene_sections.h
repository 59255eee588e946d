// Top-level sections of a scene file that a platform module reads itself ("layers": the
// physics layer table). The loader hands it the section's value.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/public/data/field_codec.h"

namespace ember {

class Scene;

struct SceneSection {
    const char* name;
    void (*read)(const nlohmann::json& value, Scene& scene, ReadContext& ctx, const DataPlace& at);
};

// Registers a section at start-up (a static object in the module's source file).
struct SceneSectionRegistrar {
    explicit SceneSectionRegistrar(SceneSection section);
};

const SceneSection* FindSceneSection(std::string_view name);
std::string SceneSectionNames();  // ", layers" ...: for the message about an unknown section

}  // namespace ember
