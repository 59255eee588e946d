// The scene's active tagged objects by tag, each tag's bearers in the order they were made: a
// tag lookup reads the first of them, however many objects the scene holds. An object joins its
// tag's list when it becomes active or takes the tag, and leaves when it stops being active,
// changes tag or is removed; joining out of turn (switched on again) costs a move of the later
// bearers, every other change costs the same at any crowd.
#pragma once

#include <vector>

#include "platform/public/objects/object.h"

namespace ember {

class TagIndex {
public:
    // Puts `o` into its tag's list or takes it out, as its tag and activity now say.
    void Refresh(Object& o);
    void Leave(Object& o);

    Object* First(SceneTag tag) const;
    std::vector<Object*> All(SceneTag tag) const;

private:
    using Bearers = OrderedList<Object, &TagPlace>;
    std::vector<Bearers> bearers_;  // by tag number
};

}  // namespace ember
