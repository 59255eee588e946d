/*
 * Lists active tagged objects under their tag's number, and reads a scene file's tag names.
 * Refresh links or unlinks an object only when what its tag and activity call for differs from
 * whether it is listed. First and All read the lists as they stand.
 */
#include "platform/public/objects/tag_index.h"

#include <nlohmann/json.hpp>

#include "platform/loading/scene_sections.h"
#include "platform/public/objects/scene.h"

namespace ember {

void TagIndex::Refresh(Object& o) {
    const bool wanted = o.ActiveInHierarchy() && !o.GetTag().IsNone();
    const bool in = TagPlace(o) != kNoPlace;
    // An object already listed stays where it is, even if its tag is now another, so it must leave
    // under the old tag before taking a new one.
    if (wanted == in) return;
    if (!wanted) return Leave(o);
    const std::uint32_t n = o.GetTag().Number();
    if (n >= bearers_.size()) bearers_.resize(n + 1);
    Bearers& list = bearers_[n];
    const Object* last = list.Last();
    // With orders 3 and 9 listed, 12 is appended and 5 is sorted in between.
    if (!last || last->CreationOrder() < o.CreationOrder()) return list.PushBack(o);
    list.InsertSorted(o, [](const Object& a, const Object& b) { return a.CreationOrder() < b.CreationOrder(); });
}

void TagIndex::Leave(Object& o) {
    if (TagPlace(o) == kNoPlace) return;
    bearers_[o.GetTag().Number()].Erase(o);
}

Object* TagIndex::First(SceneTag tag) const {
    return tag.Number() < bearers_.size() ? bearers_[tag.Number()].First() : nullptr;
}

std::vector<Object*> TagIndex::All(SceneTag tag) const {
    if (tag.Number() >= bearers_.size()) return {};
    const Bearers& list = bearers_[tag.Number()];
    // A copy, so the list may change while the caller walks it.
    return {list.begin(), list.end()};
}

// The "tags" section of a scene file, in any of its files: every tag its objects bear and its
// components' code looks for.
//     "tags": ["Player", "Enemie", "shoot"]
static void ReadTags(const nlohmann::json& v, Scene& scene, ReadContext& ctx, const DataPlace& at) {
    if (!v.is_array()) return ctx.Error(at, "expected a list of tag names");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_string() && !v[i].get<std::string>().empty()) scene.DeclareTag(v[i].get<std::string>());
        else ctx.Error(ctx.Inner(at, std::to_string(i)), "expected a tag name");
    }
}

static const SceneSectionRegistrar tagsSection({"tags", ReadTags});

}  // namespace ember
