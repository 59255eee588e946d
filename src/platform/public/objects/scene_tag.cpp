#include "platform/public/objects/scene_tag.h"

#include <deque>
#include <map>

namespace ember {

namespace {

// Every tag name met so far; number 0 is no tag. Names are few (the scenes' and the code's);
// a deque keeps the names in place, so that Name() stays valid as new ones come.
struct TagNames {
    std::deque<std::string> names{""};
    std::map<std::string, std::uint32_t, std::less<>> numbers{{"", 0}};
};

TagNames& Names() {
    static TagNames names;
    return names;
}

}  // namespace

SceneTag::SceneTag(std::string_view name) {
    TagNames& t = Names();
    const auto it = t.numbers.find(name);
    if (it != t.numbers.end()) {
        number_ = it->second;
        return;
    }
    number_ = static_cast<std::uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.numbers.emplace(std::string(name), number_);
}

const std::string& SceneTag::Name() const { return Names().names[number_]; }

}  // namespace ember
