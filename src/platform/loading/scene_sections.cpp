/*
 * Keeps one list of scene sections for the whole program, filled by the registrars and searched by
 * name.
 */
#include "platform/loading/scene_sections.h"

#include <vector>

namespace ember {

static std::vector<SceneSection>& Sections() {
    // Built on first use, since registrars in other source files may run before this file's own
    // statics.
    static std::vector<SceneSection> sections;
    return sections;
}

SceneSectionRegistrar::SceneSectionRegistrar(SceneSection section) { Sections().push_back(section); }

const SceneSection* FindSceneSection(std::string_view name) {
    for (const SceneSection& s : Sections())
        if (name == s.name) return &s;
    return nullptr;
}

std::string SceneSectionNames() {
    std::string out;
    for (const SceneSection& s : Sections()) out += std::string(", ") + s.name;
    return out;
}

}  // namespace ember
