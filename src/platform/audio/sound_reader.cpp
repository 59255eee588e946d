/*
 * Turns parsed JSON into the descriptions that RenderSound and the song code work from. Each
 * reader wraps its object in a JsonFields, asks for fields by name with a default and a range, and
 * finishes with ReportUnknown, except where a caller still has fields to read from the same
 * object. Problems go to one shared DataProblems and reading carries on, so a returned description
 * is only fit to render when nothing was reported. ReadSound starts the descent: sound body, then
 * voices, then each voice's curves, modulation and filter.
 */
#include "platform/audio/sound_reader.h"

#include <cmath>

#include "platform/audio/json_fields.h"
#include "platform/audio/note_name.h"

namespace ember {

namespace {

// Seconds that any one time field may span; longer is a typo (ms for s).
constexpr double kLongest = 30.0;

std::optional<Wave> WaveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

std::optional<FilterType> FilterNamed(const std::string& name) {
    if (name == "lowpass") return FilterType::LowPass;
    if (name == "highpass") return FilterType::HighPass;
    if (name == "bandpass") return FilterType::BandPass;
    return std::nullopt;
}

// A missing wave is quietly a sine. A value that is no string and a string with an unknown name
// both fall through to the same report.
Wave ReadWave(JsonFields& fields) {
    const nlohmann::json* value = fields.Get("wave");
    if (!value) return Wave::Sine;
    if (value->is_string())
        if (auto wave = WaveNamed(value->get<std::string>())) return *wave;
    fields.Problems().Add(fields.Path("wave"),
                          "expected one of sine, square, saw, triangle, noise, got " + Describe(*value));
    return Wave::Sine;
}

// A pitch in Hz or a note name ("A4").
double ReadPitch(JsonFields& fields, Wave wave) {
    const nlohmann::json* value = fields.Get("pitch");
    // For noise the pitch is how often a new value is drawn, so the default of 44100 draws one for
    // every sample. That is also its upper limit below, as there are no more samples to fill.
    if (!value) return wave == Wave::Noise ? kSampleRate : 440.0;
    if (value->is_string()) {
        if (auto hz = NoteFrequency(value->get<std::string>())) return *hz;
        fields.Problems().Add(fields.Path("pitch"),
                              "expected Hz or a note name (C4, F#3, Bb2), got " + Describe(*value));
        return 440.0;
    }
    double highest = wave == Wave::Noise ? kSampleRate : 20000.0;
    return CheckedNumber(*value, 1.0, highest, fields.Path("pitch"), fields.Problems()).value_or(440.0);
}

// [[seconds, value], ...] in increasing time; `toValue` maps each value as stored.
Curve ReadCurve(const nlohmann::json& value, const std::string& path, DataProblems& problems,
                double lo, double hi, double (*toValue)(double)) {
    Curve curve;
    if (!value.is_array()) {
        problems.Add(path, "expected a list of [seconds, value] points, got " + Describe(value));
        return curve;
    }
    // Lies below the earliest allowed time, so that a first point at 0 seconds passes the test for
    // going forward.
    double last = -1;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string at = ItemPath(path, i);
        const nlohmann::json& point = value[i];
        if (!point.is_array() || point.size() != 2) {
            problems.Add(at, "expected a [seconds, value] point, got " + Describe(point));
            continue;
        }
        auto t = CheckedNumber(point[0], 0.0, kLongest, FieldPath(at, "[0]"), problems);
        auto v = CheckedNumber(point[1], lo, hi, FieldPath(at, "[1]"), problems);
        // Both numbers are checked before this, so a point with two bad values reports both. A
        // skipped point leaves `last` alone.
        if (!t || !v) continue;
        // Equal times are refused too. The point still becomes the new `last`, so one slip is
        // reported once: times 0, 0.5, 0.2, 0.3 complain about 0.2 but not about 0.3.
        if (*t <= last) problems.Add(FieldPath(at, "[0]"), "points must go forward in time");
        last = *t;
        curve.points.push_back({*t, toValue(*v)});
    }
    return curve;
}

double Same(double x) { return x; }
// Equal steps here are equal musical steps: halfway between 500 Hz (8.97) and 2000 Hz (10.97) lies
// 1000 Hz (9.97). It needs a value above zero, which is why the cutoff ranges begin at 20.
double Octaves(double hz) { return std::log2(hz); }

// Naming a vibrato is enough to hear it: an empty object gives 5 Hz and 0.3 semitones, whereas a
// voice without the key keeps the struct's depth of 0, which VibratoSemitones treats as off.
Vibrato ReadVibrato(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    Vibrato v;
    v.rate = f.Number("rate", 5, 0, 50);
    v.depth = f.Number("depth", 0.3, 0, 24);
    v.delay = f.Number("delay", 0, 0, kLongest);
    f.ReportUnknown();
    return v;
}

// As with vibrato, the defaults differ from the struct's zeros: an empty object dips to half level
// six times a second.
Tremolo ReadTremolo(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    Tremolo t;
    t.rate = f.Number("rate", 6, 0, 100);
    t.depth = f.Number("depth", 0.5, 0, 1);
    f.ReportUnknown();
    return t;
}

VoiceFilter ReadFilter(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    VoiceFilter filter;
    // The struct's own default is None, so without this a filter that gives just a cutoff would
    // not be a low-pass.
    filter.type = FilterType::LowPass;
    if (const nlohmann::json* type = f.Get("type")) {
        std::optional<FilterType> named;
        if (type->is_string()) named = FilterNamed(type->get<std::string>());
        if (named) filter.type = *named;
        else problems.Add(f.Path("type"), "expected one of lowpass, highpass, bandpass, got " + Describe(*type));
    }
    // Stored as log2(Hz), which RenderVoice undoes with exp2: 1000 Hz is kept as about 9.97.
    filter.octaves.start = std::log2(f.Number("cutoff", 1000, 20, 20000));
    filter.resonance = f.Number("resonance", 0, 0, 0.95);
    // Takes only the points. Assigning the whole curve would overwrite the start that the cutoff
    // has just set.
    if (const nlohmann::json* sweep = f.Get("sweep"))
        filter.octaves.points = ReadCurve(*sweep, f.Path("sweep"), problems, 20, 20000, Octaves).points;
    f.ReportUnknown();
    return filter;
}

// The values already in `e` serve as the defaults, so a field left out keeps what the envelope
// held before.
void ReadEnvelope(JsonFields& f, Envelope& e) {
    e.attack = f.Number("attack", e.attack, 0, kLongest);
    e.decay = f.Number("decay", e.decay, 0, kLongest);
    e.sustain = f.Number("sustain", e.sustain, 0, 1);
    e.release = f.Number("release", e.release, 0, kLongest);
}

EchoDesc ReadEcho(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    EchoDesc echo;
    // ApplyEffects runs an echo only when its time and mix are both above zero. The range here
    // starts at 0.01 s, so a mix of 0 is the way to silence a named echo.
    echo.time = f.Number("time", 0.25, 0.01, 2);
    echo.feedback = f.Number("feedback", echo.feedback, 0, 0.9);
    echo.mix = f.Number("mix", echo.mix, 0, 1);
    f.ReportUnknown();
    return echo;
}

}  // namespace

VoiceDesc ReadVoice(const nlohmann::json& value, const std::string& path, DataProblems& problems,
                    int index) {
    JsonFields f(value, path, problems);
    VoiceDesc v;
    v.wave = ReadWave(f);
    v.duty = f.Number("duty", v.duty, 0.05, 0.95);
    // Must follow the wave, which decides both the default pitch and its upper limit.
    v.pitch = ReadPitch(f, v.wave);
    v.transpose = f.Number("transpose", 0, -48, 48);
    v.detune = f.Number("detune", 0, -100, 100);
    v.start = f.Number("start", 0, 0, kLongest);
    // Stays empty when absent, which is not the same as 0: RenderSound then holds the gate for
    // attack plus decay.
    v.length = f.OptionalNumber("length", 0, kLongest);
    ReadEnvelope(f, v.envelope);
    v.volume = f.Number("volume", 1, 0, 1);
    if (const nlohmann::json* sweep = f.Get("sweep"))
        v.sweep = ReadCurve(*sweep, f.Path("sweep"), problems, -96, 96, Same);
    if (const nlohmann::json* vibrato = f.Get("vibrato")) v.vibrato = ReadVibrato(*vibrato, f.Path("vibrato"), problems);
    if (const nlohmann::json* tremolo = f.Get("tremolo")) v.tremolo = ReadTremolo(*tremolo, f.Path("tremolo"), problems);
    if (const nlohmann::json* filter = f.Get("filter")) v.filter = ReadFilter(*filter, f.Path("filter"), problems);
    // Each layer gets its own noise unless the designer pins one.
    v.seed = std::uint32_t(f.Integer("seed", index + 1, 0, 1 << 30));
    f.ReportUnknown();
    return v;
}

ReverbDesc ReadReverb(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    ReverbDesc reverb;
    reverb.size = f.Number("size", reverb.size, 0, 1);
    reverb.damping = f.Number("damping", reverb.damping, 0, 1);
    // A named reverb is heard even if it gives no mix; ApplyEffects skips the reverb at a mix of
    // 0.
    reverb.mix = f.Number("mix", 0.2, 0, 1);
    f.ReportUnknown();
    return reverb;
}

// Leaves ReportUnknown to the caller, which reads more fields from the same object, as ReadSound
// does with loop, length and reverb. Calling it here would come before those are asked for.
void ReadSoundBody(JsonFields& f, SoundDesc& sound) {
    sound.volume = f.Number("volume", 1, 0, 1);
    if (const nlohmann::json* echo = f.Get("echo")) sound.echo = ReadEcho(*echo, f.Path("echo"), f.Problems());
    const nlohmann::json* voices = f.Get("voices");
    // Missing, not a list and empty share one message. A sound without voices would have nothing
    // to render.
    if (!voices || !voices->is_array() || voices->empty()) {
        f.Problems().Add(f.Path("voices"), "expected a list of one or more voices, got " +
                                               (voices ? Describe(*voices) : std::string("nothing")));
        return;
    }
    // The position in the list also sets each layer's default noise seed: 1 for the first voice, 2
    // for the second.
    for (std::size_t i = 0; i < voices->size(); ++i)
        sound.voices.push_back(ReadVoice((*voices)[i], ItemPath(f.Path("voices"), i),
                                         f.Problems(), int(i)));
}

SoundDesc ReadSound(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    JsonFields f(value, path, problems);
    SoundDesc sound;
    ReadSoundBody(f, sound);
    sound.loop = f.Flag("loop", false);
    sound.length = f.OptionalNumber("length", 0.01, 60);
    if (const nlohmann::json* reverb = f.Get("reverb")) sound.reverb = ReadReverb(*reverb, f.Path("reverb"), problems);
    // Without a length DryLength would run to the end of the last release, so the repeat would
    // follow the envelopes and not the intended cycle.
    if (sound.loop && !sound.length) problems.Add(f.Path("length"), "a loop must name its length in seconds");
    f.ReportUnknown();
    return sound;
}

}  // namespace ember
