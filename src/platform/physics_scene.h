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
class Scene;

class PhysicsScene {
public:
    PhysicsScene();

    physics::World& World() { return world_; }
    // The layer number of a name, or −1.
    int LayerOf(std::string_view name) const;
    void SetLayerNames(std::vector<std::string> names) { names_ = std::move(names); }

    void Add(Body& b) { bodies_.push_back(&b); }
    void Add(Collider& c) { colliders_.push_back(&c); }
    void Forget(const Body& b);
    void Forget(const Collider& c);

    // One physics step: code-written positions go to the world, the world steps, objects
    // follow their bodies, and the reports reach the areas' components.
    void Step(Scene& scene, float dt);

private:
    void Dispatch(Scene& scene);

    physics::World world_;
    std::vector<std::string> names_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<physics::ContactEvent> events_;
};

}  // namespace ember
