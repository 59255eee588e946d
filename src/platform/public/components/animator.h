// An animation controller: named states, each showing a clip of the object's sprite, and named
// bool and float parameters that the game sets; transitions written in the scene data move
// between states when their conditions hold.
//
//     "Animator": {
//       "states": ["Idle = mage/idle", "Run = mage/run"],
//       "start": "Idle",
//       "parameters": {"Run": 0, "exit": false},
//       "transitions": ["Idle -> Run if Run > 0.5", "Run -> Idle if Run < 0.5", "* -> Gone if exit"]
//     }
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/objects/component.h"

namespace ember {

class Sprite;

struct AnimatorParameters {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
};

class Animator : public Component {
    EMBER_COMPONENT(Animator)
    std::vector<std::string> states;       // "Name = clip": the sprite's clip to show in it
    std::string start;                     // the first state; empty: the first listed
    AnimatorParameters parameters;
    std::vector<std::string> transitions;  // "From -> To if Condition [and Condition]"; From "*": any
    std::string state;                     // the current state

    void SetBool(std::string_view name, bool v);
    void SetFloat(std::string_view name, float v);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Switches to a named state now and starts its clip; the state it is in already goes on
    // with its clip, so that a state played every frame still plays.
    void Play(const std::string& stateName);

    void Start() override;
    void Update() override;
    void OnValidate() override;

    void Check(std::vector<std::string>& problems) const override;

private:
    struct Condition {
        std::string param;
        char op = 0;  // 0: bool true, '!': bool false, '<', '>', '='
        float value = 0;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };
    void Compile();
    bool Holds(const Condition& c) const;
    void ShowClip();
    std::string ClipOf(const std::string& stateName) const;
    bool HasState(const std::string& name) const;

    std::vector<Transition> compiled_;
    float stateTime_ = 0;  // seconds of game time in the current state
    std::vector<std::string> problems_;
};

}  // namespace ember
