/*
 * Renders a song description into one looping clip by adding cached notes into sample buffers.
 * RenderSong builds a SongRenderer, which walks the order row by row, turns each note into a
 * sample position and fetches its samples from the NoteCache. Notes of an instrument with an echo
 * gather in that instrument's bus; the rest go straight to the dry mix and the reverb send.
 * MixBuses runs after the last note, folds the buses in, adds the reverb and gives the dry buffer
 * away, so a renderer serves for one Render call.
 */
#include "platform/audio/song.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/wet_signal.h"

namespace ember {

namespace {

std::size_t ToSamples(double seconds) { return std::size_t(std::llround(seconds * kSampleRate)); }

// Entries of the row must be valid indices into song.patterns. An empty row lasts 0 steps.
int RowSteps(const SongDesc& song, const std::vector<int>& row) {
    int steps = 0;
    for (int p : row) steps = std::max(steps, song.patterns[p].steps);
    return steps;
}

// Songs repeat the same notes over and over (every kick, every chord of a progression): each
// distinct note of each instrument is rendered once, all its voices together, and then copied.
class NoteCache {
public:
    // `hz` 0: every voice at its own pitch (drums).
    const std::vector<float>& Get(const Instrument& instrument, int index, double hz, double gate) {
        // The gate is part of the key because the same pitch held for another length is another
        // rendering. Velocity is left out: it is applied as a gain when the note is added.
        auto key = std::make_tuple(index, hz, gate);
        auto found = rendered_.find(key);
        if (found != rendered_.end()) return found->second;
        // Map nodes do not move on insertion, so references returned earlier stay valid.
        return rendered_.emplace(key, Render(instrument, hz, gate)).first->second;
    }

private:
    static std::vector<float> Render(const Instrument& instrument, double hz, double gate) {
        std::vector<float> note;
        for (const VoiceDesc& voice : instrument.sound.voices) {
            // A voice with a length of its own ignores the gate, so a drum can sound the same
            // whatever its note length.
            std::vector<float> samples = RenderVoice(voice, hz > 0 ? hz : voice.pitch, voice.length.value_or(gate));
            std::size_t at = ToSamples(voice.start);
            // Voices may start late and differ in length; the buffer grows to the latest end
            // before the voice is added.
            if (note.size() < at + samples.size()) note.resize(at + samples.size(), 0.0f);
            AddInto(note, samples, at, 1.0f, false);
        }
        return note;
    }

    std::map<std::tuple<int, double, double>, std::vector<float>> rendered_;
};

class SongRenderer {
public:
    explicit SongRenderer(const SongDesc& song) : song_(song) {
        // Kept fractional: each start is rounded by itself from the exact position, so rounding
        // errors do not add up over the song.
        stepSamples_ = song.StepSeconds() * kSampleRate;
        length_ = std::size_t(std::llround(song.TotalSteps() * stepSamples_));
        dry_.assign(length_, 0.0f);
        send_.assign(length_, 0.0f);
        // Only an instrument with an echo needs a track of its own; the others go straight into
        // the mix and the reverb's send.
        buses_.resize(song.instruments.size());
        for (std::size_t i = 0; i < buses_.size(); ++i)
            if (HasEcho(song.instruments[i])) buses_[i].assign(length_, 0.0f);
    }

    SoundClip Render() {
        int rowStart = 0;
        for (const std::vector<int>& row : song_.order) {
            int rowSteps = RowSteps(song_, row);
            for (int p : row) PlacePattern(song_.patterns[p], rowStart, rowSteps);
            rowStart += rowSteps;
        }
        return MixBuses();
    }

private:
    // A pattern shorter than its row repeats until the row ends (a one-bar drum loop under a
    // four-bar verse).
    void PlacePattern(const Pattern& pattern, int firstStep, int rowSteps) {
        // Without this a pattern of zero steps would never advance the loop below.
        if (pattern.steps <= 0) return;
        // A 16-step pattern in a 40-step row starts at 0, 16 and 32, and the last pass places just
        // its notes before step 8.
        for (int offset = 0; offset < rowSteps; offset += pattern.steps)
            for (const SongTrack& track : pattern.tracks)
                for (const SongNote& note : track.notes)
                    if (offset + note.step < rowSteps) PlaceNote(track.instrument, note, firstStep + offset + note.step);
    }

    void PlaceNote(int instrumentIndex, const SongNote& note, int step) {
        const Instrument& instrument = song_.instruments[instrumentIndex];
        // At tempo 100 with 4 steps per beat a step is 0.15 s, so a 4-step note at gate 0.9 is
        // held for 0.54 s.
        double gate = note.steps * song_.StepSeconds() * instrument.gate;
        std::size_t at = StepStart(step);
        if (note.pitches.empty()) {
            Add(instrumentIndex, cache_.Get(instrument, instrumentIndex, 0.0, gate), at, note.velocity);
            return;
        }
        for (double hz : note.pitches)
            Add(instrumentIndex, cache_.Get(instrument, instrumentIndex, hz, gate), at, note.velocity);
    }

    // Swing pushes every second step late, as a drummer's shuffle.
    std::size_t StepStart(int step) const {
        // Parity is counted from the song's start, not the pattern's. With swing 0.5, step 3
        // starts at 3.5 steps.
        double position = step + (step % 2 == 1 ? song_.swing : 0.0);
        return std::size_t(std::llround(position * stepSamples_));
    }

    void Add(int instrument, const std::vector<float>& samples, std::size_t at, double gain) {
        at %= length_;
        // A bus takes velocity alone; volume and reverb send follow in MixBuses, after the echo
        // has run on the whole track.
        if (!buses_[instrument].empty()) {
            AddInto(buses_[instrument], samples, at, float(gain), true);
            return;
        }
        const Instrument& i = song_.instruments[instrument];
        AddInto(dry_, samples, at, float(gain * i.sound.volume), true);
        if (i.reverbSend > 0) AddInto(send_, samples, at, float(gain * i.sound.volume * i.reverbSend), true);
    }

    SoundClip MixBuses() {
        for (std::size_t i = 0; i < buses_.size(); ++i) {
            if (buses_[i].empty()) continue;
            SoundDesc looped = song_.instruments[i].sound;
            // Set on a copy, since the song is const; the effects then treat the bus as a loop.
            looped.loop = true;
            ApplyEffects(looped, buses_[i]);
            AddInto(dry_, buses_[i], 0, float(looped.volume), true);
            AddInto(send_, buses_[i], 0, float(looped.volume * song_.instruments[i].reverbSend), true);
        }
        // This must follow the bus loop, which still adds to the send.
        if (song_.reverb.mix > 0) {
            Reverb reverb(song_.reverb);
            AddInto(dry_, WetSignal(reverb, send_, true), 0, float(song_.reverb.mix), true);
        }
        for (float& s : dry_) s *= float(song_.volume);
        return SoundClip{std::move(dry_), true};
    }

    static bool HasEcho(const Instrument& i) { return i.sound.echo.time > 0 && i.sound.echo.mix > 0; }

    // A reference, so the description has to outlive the renderer.
    const SongDesc& song_;
    double stepSamples_ = 0;
    std::size_t length_ = 0;
    std::vector<float> dry_;
    std::vector<float> send_;
    std::vector<std::vector<float>> buses_;  // per instrument; empty for those without an echo
    NoteCache cache_;
};

}  // namespace

int SongDesc::TotalSteps() const {
    int steps = 0;
    for (const std::vector<int>& row : order) steps += RowSteps(*this, row);
    return steps;
}

SoundClip RenderSong(const SongDesc& song) {
    // An empty order, or one of zero-step patterns alone, gives an empty looping clip.
    if (song.TotalSteps() == 0) return SoundClip{{}, true};
    return SongRenderer(song).Render();
}

}  // namespace ember
