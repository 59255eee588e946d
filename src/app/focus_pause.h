// The game halts itself while the player is away, as phone players expect: another window took
// the focus, or the phone went to its home screen. The game speed it had comes back when the
// player is back from every kind of absence.
#pragma once

#include <bitset>

namespace ember {

class GameClock;

class FocusPause {
public:
    enum class Away { Unfocused, Background };

    // The first absence saves the game speed and sets 0; a second one on top keeps the saving.
    void Leave(Away why, GameClock& clock);
    // The last absence to end restores the saved speed; one that never began changes nothing.
    void Return(Away why, GameClock& clock);
    bool IsAway() const { return away_.any(); }
    bool IsAway(Away why) const { return away_.test(std::size_t(why)); }

private:
    std::bitset<2> away_;
    float savedSpeed_ = 1;
};

}  // namespace ember
