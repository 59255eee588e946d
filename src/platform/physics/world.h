// Emberwood's 2D physics world: bodies, circle and box colliders on layers, trigger areas that
// report what comes inside them, and solids that keep dynamic bodies out. No gravity.
//
// Built for the game's pile-ups: thousands of enemy areas crowd the avatar, yet only the pairs of
// layers that the table asks for are ever looked at, each layer has its own grid, and a step
// costs in proportion to the colliders and the real contacts, never to their square.
//
// Every id is checked on every call: a call with an id whose body or collider is gone does
// nothing and a getter returns the default value (zero, false, an empty id).
//
// A physics step, in this order:
//   1. bodies move: one-step forces and drag change velocities, then each body travels by its
//      velocity, or to the target of MovePosition; the colliders riding on it follow;
//   2. dynamic bodies whose layer is blocked by some layer are pushed out of the solids on it,
//      along the way (a fast body cannot jump over a thin tree), and slide along them at their
//      own pace: one pressed head-on goes round them instead of stopping;
//   3. trigger areas are compared with the layers they hear about, and the reports are written.
// Changes made between two steps (in particular while the caller dispatches the reports:
// destroying, creating, switching colliders on or off) take effect at the next step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/public/engine/math.h"
#include "platform/public/memory/fetch_ahead.h"
#include "platform/physics/body_store.h"
#include "platform/physics/collider_store.h"
#include "platform/physics/contact_event.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/definitions.h"
#include "platform/physics/layer_grid.h"
#include "platform/physics/layer_table.h"
#include "platform/public/components/physics_ids.h"
#include "platform/public/engine/math.h"

namespace ember::physics {

class World {
public:
    // --- Layer table ---
    // Trigger areas on `areaLayer` hear about colliders on `otherLayer` (see LayerTable).
    void SetReports(int areaLayer, int otherLayer, bool on) { table_.SetReports(areaLayer, otherLayer, on); }
    // Solids on `solidLayer` keep out dynamic bodies whose solid colliders lie on `movingLayer`.
    void SetBlocks(int solidLayer, int movingLayer, bool on) {
        table_.SetBlocks(solidLayer, movingLayer, on);
    }
    const LayerTable& Layers() const { return table_; }

    // --- Bodies ---
    BodyId CreateBody(const BodyDef& def);
    // Destroys the colliders riding on the body as well.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const { return bodies_.IsLive(id); }

    BodyKind Kind(BodyId id) const;
    Vec2 Position(BodyId id) const;
    // A teleport: the body and its colliders are there at once, nothing on the way is touched.
    // It cancels a move asked for this step.
    void SetPosition(BodyId id, Vec2 position);
    Vec2 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, Vec2 velocity);
    float Mass(BodyId id) const;
    void SetMass(BodyId id, float mass);  // 0 or less is ignored
    float Drag(BodyId id) const;
    void SetDrag(BodyId id, float drag);  // per second, see BodyDef; below 0 reads as 0
    // Acts during the next step only: the velocity gains force × step / mass. Forces given
    // before one step add up. A kinematic body ignores them.
    void AddForce(BodyId id, Vec2 force);
    // The body travels to `target` during the next step, instead of by its velocity, which is
    // left as it is. Solids stop a dynamic body on the way, and the areas see it at the end.
    void MovePosition(BodyId id, Vec2 target);

    // --- Colliders ---
    // An empty id if the layer is not 0 to 31 or the body named is gone.
    ColliderId CreateCollider(const ColliderDef& def);
    // Its contacts end without a report.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const { return colliders_.IsLive(id); }
    // Valid and switched on: what a dispatcher checks on both colliders of a report before it
    // delivers it, since an earlier report may have removed or switched off either of them.
    // Inline, as UserData: a dispatcher asks for every report.
    bool IsEnabled(ColliderId id) const { return IsValid(id) && colliders_.enabled[id.index]; }
    // Starts fetching what IsEnabled reads, for a dispatcher a few reports ahead.
    void Fetch(ColliderId id) const {
        colliders_.pool.Fetch(id.index);
        if (id.index < colliders_.enabled.size()) FetchLine(&colliders_.enabled[id.index]);
    }
    // Switching off ends the collider's contacts without a report; switching on over colliders
    // that already overlap reports them as entering at the next step.
    void SetEnabled(ColliderId id, bool enabled);

    BodyId Body(ColliderId id) const;  // empty when free-standing
    int Layer(ColliderId id) const;
    bool IsTrigger(ColliderId id) const;
    std::uint64_t UserData(ColliderId id) const { return IsValid(id) ? colliders_.userData[id.index] : 0; }
    void SetUserData(ColliderId id, std::uint64_t value);
    Shape GetShape(ColliderId id) const;
    // Any outline change shows at the next step's overlaps: a charged fireball's circle that
    // grows on impact reports the enemies it newly covers as entering then.
    void SetShape(ColliderId id, const Shape& shape);
    float Radius(ColliderId id) const;                     // 0 for a box
    void SetRadius(ColliderId id, float radius);           // circles only; below 0 is ignored
    Vec2 HalfExtents(ColliderId id) const;                 // zero for a circle
    void SetHalfExtents(ColliderId id, Vec2 halfExtents);  // boxes only
    void SetRotation(ColliderId id, float degrees);        // boxes only, counter-clockwise

    // The centre in the world: the body's position plus the offset, or the free-standing pose.
    Vec2 Centre(ColliderId id) const;
    Vec2 Offset(ColliderId id) const;
    void SetOffset(ColliderId id, Vec2 offset);  // riding colliders only
    // Places a free-standing collider, as an enemy's area written by game code each frame. A
    // riding collider follows its body instead and ignores this. Inline: game code calls it for
    // every enemy in every step.
    void SetColliderPose(ColliderId id, Vec2 position) {
        if (!IsValid(id) || colliders_.body[id.index] != kNone || !IsFinite(position)) return;
        colliders_.centre[id.index] = position;
        colliders_.offset[id.index] = position;
    }
    void SetColliderPose(ColliderId id, Vec2 position, float rotationDegrees);

    // --- Stepping ---
    // One physics step of `dt` seconds; `out` is replaced by the step's reports (see
    // ContactTracker for their order). With `dt` of 0 or less nothing moves and forces and
    // moves wait for a step that has time, but the reports are made.
    void Step(float dt, std::vector<ContactEvent>& out);

    // Colliders inside trigger areas after the last step.
    std::size_t ContactCount() const { return tracker_.ContactCount(); }

private:
    void Attach(std::uint32_t collider, std::uint32_t body);
    void Detach(std::uint32_t collider);
    void Join(std::uint32_t collider);   // into its layer's list of enabled colliders
    void Leave(std::uint32_t collider);  // out of it
    void FollowBody(std::uint32_t body);

    // Step 1 and 2 (world_motion.cpp).
    void MoveBodies(float dt);
    Vec2 Travel(std::uint32_t body, float dt);
    bool IsBlocked(std::uint32_t body) const;
    void Sweep(std::uint32_t body, Vec2 travel);
    void Slide(std::uint32_t body, Vec2 piece);
    float SmallestSolid(std::uint32_t body) const;
    // Whether a solid pushed the body; `away` is then the way from the centre of the solid that
    // pushed it furthest to the centre of its collider.
    bool PushOutOfSolids(std::uint32_t body, Vec2& away);

    // Step 3 (world_reports.cpp).
    void ReportContacts(std::vector<ContactEvent>& out);
    void ChooseSides();
    void PlanVisits();
    void FindInside(std::uint32_t area, int otherLayer, ContactTracker::Finder& finder);
    // Tells whether one collider touches the grid entries it is compared with, after their
    // bounding circles met: nothing touches itself or a collider on its own body, and two
    // circles need no more than the grid's test.
    struct Toucher {
        const ColliderStore& colliders;
        std::uint32_t slot;
        std::uint32_t body;
        bool box;
        bool operator()(const LayerGrid::Entry& e) const {
            const std::uint32_t other = e.Slot();
            if (other == slot) return false;
            if (body != kNone && e.IsRiding() && colliders.body[other] == body) return false;
            if (!box && !e.IsBox()) return true;
            return Overlaps(colliders.shape[slot], colliders.centre[slot], colliders.shape[other], e.centre);
        }
    };
    Toucher MakeToucher(std::uint32_t slot) const {
        return {colliders_, slot, colliders_.body[slot], (colliders_.tag[slot] & LayerGrid::kBox) != 0};
    }
    const LayerGrid& Grid(int layer);

    LayerTable table_;
    BodyStore bodies_;
    ColliderStore colliders_;

    // Enabled colliders by layer, and how many of them are triggers.
    std::vector<std::uint32_t> members_[kLayerCount];
    std::uint32_t triggers_[kLayerCount] = {};

    // Rebuilt for each step that needs them; a grid is current when its stamp is the step's.
    LayerGrid grids_[kLayerCount];
    std::uint64_t gridStep_[kLayerCount] = {};
    std::uint64_t step_ = 0;

    // Working lists of a step.
    // By area layer, the layers whose pairs are walked from the areas' side or the others'.
    std::uint32_t walkFromAreas_[kLayerCount] = {};
    std::uint32_t walkFromOthers_[kLayerCount] = {};
    // An area to update, with one collider found inside it from the others' side, or kNone
    // when it asks the grids itself.
    struct Visit {
        std::uint64_t serial;  // the area's: areas report in creation order
        std::uint32_t area;
        std::uint32_t other;
    };
    std::vector<Visit> visits_;
    std::vector<Visit> visitScratch_;
    std::vector<std::uint32_t> ended_;  // colliders destroyed or switched off since the last step
    std::vector<std::uint32_t> blocked_;
    std::vector<Vec2> blockedTravel_;
    ContactTracker tracker_;
};

}  // namespace ember::physics
