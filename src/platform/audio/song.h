// A music loop as data: instruments (sounds whose voices follow the notes), patterns of notes on
// a grid of steps, and an order of patterns. The loop is seamless: notes ringing past the end of
// the order, and the echo and reverb tails, wrap around into its start.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_desc.h"

namespace ember {

struct Instrument {
    std::string name;
    SoundDesc sound;          // its voices, volume, echo; `loop` and `length` are not used
    double gate = 0.9;        // part of each note's length that the key is held, 0..1
    double reverbSend = 0.2;  // 0..1: how much of it goes to the song's reverb
};

struct SongNote {
    int step = 0;                // from the pattern's start
    int steps = 1;               // length in steps
    std::vector<double> pitches; // Hz, one per chord note; empty: the instrument's own pitch ("x")
    double velocity = 1;         // 0..1
};

struct SongTrack {
    int instrument = 0;  // index into SongDesc::instruments
    std::vector<SongNote> notes;
};

struct Pattern {
    std::string name;
    int steps = 16;
    std::vector<SongTrack> tracks;
};

struct SongDesc {
    double tempo = 100;     // beats per minute
    int stepsPerBeat = 4;   // 4: a step is a sixteenth note
    double swing = 0;       // 0..0.5: how far every second step is pushed late, in steps
    double volume = 1;      // 0..1, the whole mix
    ReverbDesc reverb;      // the shared room; `mix` is the level of its return
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    // Rows played one after another; the patterns of a row play together, the row lasts as long
    // as its longest pattern, and shorter ones repeat to fill it.
    std::vector<std::vector<int>> order;

    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int TotalSteps() const;
};

// Renders the whole order once into a looping clip of exactly TotalSteps() steps.
SoundClip RenderSong(const SongDesc& song);

}  // namespace ember
