// A tag as scenes name it ("Player", "Enemie"): the name stands for a small number, the same in
// every scene, so that comparing two tags or finding a tag's bearers never compares text. Game
// code keeps the tags it looks for as constants and names them in its type's reflection list
// (`UsesTag`), so that a scene that holds the type but does not declare the tag is refused.
//
//     const SceneTag kPlayer("Player");
//     if (other.GetObject().CompareTag(kPlayer)) ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ember {

class SceneTag {
public:
    SceneTag() = default;  // no tag
    SceneTag(std::string_view name);  // "" is no tag
    SceneTag(const std::string& name) : SceneTag(std::string_view(name)) {}
    SceneTag(const char* name) : SceneTag(std::string_view(name)) {}

    const std::string& Name() const;
    bool IsNone() const { return number_ == 0; }
    std::uint32_t Number() const { return number_; }
    bool operator==(const SceneTag&) const = default;

private:
    std::uint32_t number_ = 0;
};

}  // namespace ember
