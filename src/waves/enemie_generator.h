// The wave director, on the object tagged "eg". Fourteen spawn streams copy enemies at random
// offsets around the player and make each copy a child of this object, so its child count is
// the number of spawned enemies still alive. A schedule timer runs through three phases (the
// dead, the orcs, the demons), each closed by its boss's death; after the third boss the level
// ends once no spawned enemy is left.
#pragma once

#include <functional>

#include "platform/public/components/animator.h"
#include "platform/public/components/audio_source.h"
#include "platform/public/objects/component.h"
#include "player/contador.h"
#include "ui/fade_audio.h"
#include "ui/fade_in_audio.h"

namespace ember {

class RunReport;

// One spawn offset along an axis: `draw` is asked again while its value lies strictly inside
// the keep-out band (−distBtPlayer, distBtPlayer); the band's own edges are accepted.
float OffsetOutsideBand(float distBtPlayer, const std::function<float()>& draw);

class EnemieGenerator : public Component {
    EMBER_COMPONENT(EnemieGenerator)
    // Each stream's wait before a spawn is its interval, in seconds of game time, read when a
    // routine of that stream starts; the schedule raises and lowers them while a run goes on.
    TemplateRef tinyZPrefab;
    float tinyZInterval = 3.5f;
    TemplateRef zomPrefab;
    float zomInterval = 3.5f;
    TemplateRef skelPrefab;
    float skelInterval = 3.5f;
    TemplateRef bigzPrefab;     // the first boss, spawned once
    float bigzInterval = 3.5f;
    TemplateRef tinyOrcPrefabf;
    float tinyOrcInterval = 3.5f;
    TemplateRef orcPrefab;
    float orcInterval = 3.5f;
    TemplateRef morcPrefab;
    float morcInterval = 3.5f;
    TemplateRef sorcPrefab;
    float sorcInterval = 3.5f;
    TemplateRef bigoPrefab;     // the second boss, spawned once
    float bigoInterval = 3.5f;
    TemplateRef tinyDPrefabf;
    float tinyDInterval = 3.5f;
    TemplateRef dPrefab;
    float dInterval = 3.5f;
    TemplateRef wPrefab;
    float wInterval = 3.5f;
    TemplateRef mPrefab;
    float mInterval = 3.5f;
    TemplateRef bigdPrefab;     // the third boss, spawned once
    float bigdInterval = 3.5f;
    float timer = 0;            // schedule timer, seconds; restarts at 0 with each new phase
    ObjectRef player;           // spawns are placed around where it stands at the spawn
    // Half-width, world units, of the strips along the player's axes where nothing spawns.
    // Must stay below 15, the smallest spawn range, or a draw could never be accepted.
    float distBtPlayer = 0;
    Ref<fadeAudio> zfa;         // fades the dead's music out
    Ref<fadeInAudio> zfia;      // kept in the scene data; nothing reads it
    Ref<fadeAudio> ofa;         // fades the orcs' music out
    Ref<fadeInAudio> ofia;      // fades the orcs' music in
    Ref<fadeAudio> dfa;         // kept in the scene data; nothing reads it
    Ref<fadeInAudio> dfia;      // fades the demons' music in
    Ref<AudioSource> ophase;    // the orcs' music; its object is switched on at their phase
    Ref<AudioSource> dphase;    // the demons' music; likewise
    ObjectRef dfilter;          // switched on with the demons' music
    Ref<Animator> anim;         // gets "exit" at the end of the level
    ObjectRef endpanel;         // shown at the end of the level
    Ref<Contador> cnt;          // the survival clock, stopped at the end of the level
    Ref<RunReport> report;      // told of each new phase and of the level's end; none: no report
    bool onz = false;           // the dead's phase; the level sets it true
    bool ono = false;           // the orcs' phase
    bool ond = false;           // the demons' phase
    bool hasend = false;        // the third boss is dead: the level ends when no enemy is left
    // Schedule times of the dead's phase, seconds on the timer.
    float s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;
    // Schedule times of the orcs' and the demons' phases, each measured from its own start.
    float w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w6 = 0, w8 = 0, w10 = 0, w11 = 0;

    void Start() override;
    void Update() override;
    void Check(std::vector<std::string>& problems) const override;
    void changeTate(int state);
    void end();
    Routine too();
    Routine tod();

    // What sets one spawn stream apart from the others.
    struct Stream {
        TemplateRef EnemieGenerator::*prefab;
        float EnemieGenerator::*interval;
        float range;                    // R: offsets are drawn from −R to R on each axis
        bool EnemieGenerator::*phase;   // read after each spawn; null: spawns once
        Routine (EnemieGenerator::*routine)(float, TemplateRef);
    };

private:
    Routine spawnTinyZ(float interval, TemplateRef enemy);
    Routine spawnZom(float interval, TemplateRef enemy);
    Routine spawnSkel(float interval, TemplateRef enemy);
    Routine spawnbigZ(float interval, TemplateRef enemy);
    Routine spawnTinyOrc(float interval, TemplateRef enemy);
    Routine spawnOrc(float interval, TemplateRef enemy);
    Routine spawnMorc(float interval, TemplateRef enemy);
    Routine spawnSorc(float interval, TemplateRef enemy);
    Routine spawnBOrc(float interval, TemplateRef enemy);
    Routine spawnTinyD(float interval, TemplateRef enemy);
    Routine spawnD(float interval, TemplateRef enemy);
    Routine spawnW(float interval, TemplateRef enemy);
    Routine spawnM(float interval, TemplateRef enemy);
    Routine spawnBD(float interval, TemplateRef enemy);

    // The body every spawn routine shares: one wait, one spawn, then a successor if its phase
    // still lasts.
    Routine RunStream(const Stream& stream, float interval, TemplateRef enemy);
    void StartStream(const Stream& stream);
    // Walks the three schedule tables; `from` is the timer before this frame's advance.
    void RunSchedule(float from);
    // The survival clock has stopped: the player fell, or the level has ended.
    bool RunIsOver() const;

    friend struct SpawnStreams;
};

}  // namespace ember
