#include "platform/audio/song.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/wet_signal.h"

namespace ember {

namespace {

std::size_t ToSamples(double seconds) { return std::size_t(std::llround(seconds * kSampleRate)); }

int RowSteps(const SongDesc& song, const std::vector<int>& row) {
    int steps = 0;
    for (int p : row) steps = std::max(steps, song.patterns[p].steps);
    return steps;
}

// Songs repeat the same notes over and over (every kick, every chord of a progression): each
// distinct note of each voice is rendered once and then copied.
class NoteCache {
public:
    const std::vector<float>& Get(const VoiceDesc& voice, int instrument, int voiceIndex, double hz,
                                  double gate) {
        auto key = std::make_tuple(instrument, voiceIndex, hz, gate);
        auto found = rendered_.find(key);
        if (found != rendered_.end()) return found->second;
        return rendered_.emplace(key, RenderVoice(voice, hz, gate)).first->second;
    }

private:
    std::map<std::tuple<int, int, double, double>, std::vector<float>> rendered_;
};

class SongRenderer {
public:
    explicit SongRenderer(const SongDesc& song) : song_(song) {
        stepSamples_ = song.StepSeconds() * kSampleRate;
        length_ = std::size_t(std::llround(song.TotalSteps() * stepSamples_));
        buses_.assign(song.instruments.size(), std::vector<float>(length_, 0.0f));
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
        if (pattern.steps <= 0) return;
        for (int offset = 0; offset < rowSteps; offset += pattern.steps)
            for (const SongTrack& track : pattern.tracks)
                for (const SongNote& note : track.notes)
                    if (offset + note.step < rowSteps) PlaceNote(track.instrument, note, firstStep + offset + note.step);
    }

    void PlaceNote(int instrumentIndex, const SongNote& note, int step) {
        const Instrument& instrument = song_.instruments[instrumentIndex];
        double gate = note.steps * song_.StepSeconds() * instrument.gate;
        std::size_t at = StepStart(step);
        for (std::size_t v = 0; v < instrument.sound.voices.size(); ++v) {
            const VoiceDesc& voice = instrument.sound.voices[v];
            double voiceGate = voice.length.value_or(gate);
            std::size_t voiceAt = at + ToSamples(voice.start);
            if (note.pitches.empty()) {
                Add(instrumentIndex, cache_.Get(voice, instrumentIndex, int(v), voice.pitch, voiceGate),
                    voiceAt, note.velocity);
                continue;
            }
            for (double hz : note.pitches)
                Add(instrumentIndex, cache_.Get(voice, instrumentIndex, int(v), hz, voiceGate), voiceAt,
                    note.velocity);
        }
    }

    // Swing pushes every second step late, as a drummer's shuffle.
    std::size_t StepStart(int step) const {
        double position = step + (step % 2 == 1 ? song_.swing : 0.0);
        return std::size_t(std::llround(position * stepSamples_));
    }

    void Add(int instrument, const std::vector<float>& samples, std::size_t at, double gain) {
        AddInto(buses_[instrument], samples, at % length_, float(gain), true);
    }

    SoundClip MixBuses() {
        SoundClip clip;
        clip.loop = true;
        clip.samples.assign(length_, 0.0f);
        std::vector<float> send(length_, 0.0f);
        for (std::size_t i = 0; i < buses_.size(); ++i) {
            SoundDesc looped = song_.instruments[i].sound;
            looped.loop = true;
            ApplyEffects(looped, buses_[i]);
            AddInto(clip.samples, buses_[i], 0, float(looped.volume), true);
            AddInto(send, buses_[i], 0, float(looped.volume * song_.instruments[i].reverbSend), true);
        }
        if (song_.reverb.mix > 0) {
            Reverb reverb(song_.reverb);
            AddInto(clip.samples, WetSignal(reverb, send, true), 0, float(song_.reverb.mix), true);
        }
        for (float& s : clip.samples) s *= float(song_.volume);
        return clip;
    }

    const SongDesc& song_;
    double stepSamples_ = 0;
    std::size_t length_ = 0;
    std::vector<std::vector<float>> buses_;
    NoteCache cache_;
};

}  // namespace

int SongDesc::TotalSteps() const {
    int steps = 0;
    for (const std::vector<int>& row : order) steps += RowSteps(*this, row);
    return steps;
}

SoundClip RenderSong(const SongDesc& song) {
    if (song.TotalSteps() == 0) return SoundClip{{}, true};
    return SongRenderer(song).Render();
}

}  // namespace ember
