// The scene's physics: the world with its layer table (from the scene file's "layers"
// section), the bodies and colliders of the scene, and each physics step with its reports.
//
//     "layers": {
//       "names": ["Default", "Player", "Enemy", "Weapon"],
//       "reports": [["Enemy", "Player"], ["Weapon", "Enemy"]],  // areas on the first hear the second
//       "blocks": [["Scenery", "Player"]]                       // solids on the first stop the second
//     }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/world.h"

namespace ember {

class Body;
class Collider;
class FetchAhead;
class Scene;

class PhysicsScene {
public:
    PhysicsScene();

    physics::World& World() { return world_; }
    // The layer number of a name, or −1.
    int LayerOf(std::string_view name) const;
    void SetLayerNames(std::vector<std::string> names) { names_ = std::move(names); }

    // The bodies and the free-standing colliders whose objects the steps keep in line with the
    // world, in no particular order: each is found again by its place, so forgetting one costs
    // the same in any crowd.
    void Add(Body& b);
    void Add(Collider& c);
    void Forget(Body& b);
    void Forget(Collider& c);

    // One physics step: code-written positions go to the world, the world steps, objects
    // follow their bodies, and the reports reach the areas' components.
    void Step(Scene& scene, float dt);

private:
    void Dispatch(Scene& scene);
    void FetchReportsAhead(const Scene& scene, const FetchAhead& ahead, std::size_t i) const;
    template <class T>
    static void Add(std::vector<T*>& list, T& item);
    template <class T>
    static void Forget(std::vector<T*>& list, T& item);

    physics::World world_;
    std::vector<std::string> names_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<physics::ContactEvent> events_;
    struct Reported {
        Collider* area;
        Collider* other;
    };
    std::vector<Reported> reported_;  // the colliders of events_, found before they are delivered
};

}  // namespace ember
