// The rat pack's owner: five rats at set-up, copied where the player stands, and one more (up to
// eight) at each of the second, third and fourth picks of the card (newRat1, newRat2, newRat3,
// in that order), each making the whole pack bite a little harder and roam a little wider. It
// stays where it was copied and does nothing each frame.
#pragma once

#include <array>

#include "platform/public/objects/component.h"

namespace ember {

class RatParent : public Component {
    EMBER_COMPONENT(RatParent)
    static constexpr std::size_t kFirstPack = 5;  // the rats of the set-up
    static constexpr float kDamageStep = 0.1f;    // what each new rat adds to every bite
    static constexpr float kRangeStep = 0.5f;     // and to every rat's roaming
    float damage = 0;  // the bite of every rat; +0.1 at each new rat
    float range = 0;   // every rat's maxDistance; +0.5 at each new rat
    ObjectRef Player;  // the avatar, looked up by tag at set-up
    TemplateRef rat;   // one rat, carrying a Wandering
    ObjectRef Rat1;    // the five of the set-up
    ObjectRef Rat2;
    ObjectRef Rat3;
    ObjectRef Rat4;
    ObjectRef Rat5;
    ObjectRef Rat6;  // newRat1's
    ObjectRef Rat7;  // newRat2's
    ObjectRef Rat8;  // newRat3's

    void Start() override;
    void newRat1();
    void newRat2();
    void newRat3();

private:
    std::array<ObjectRef*, 8> Pack() { return {&Rat1, &Rat2, &Rat3, &Rat4, &Rat5, &Rat6, &Rat7, &Rat8}; }
    ObjectRef NewRat() const;
    // A new rat into `slot`, the pack stronger, and the first `packSize` rats told.
    void Grow(ObjectRef& slot, std::size_t packSize);
};

}  // namespace ember
