// The ADSR envelope that shapes every synthesizer voice. Attack rises in a straight line; decay
// and release fall along a quadratic curve, which sounds closer to a struck or plucked body than
// a straight line and still ends exactly on time.
#pragma once

namespace ember {

struct Envelope {
    double attack = 0.005;  // seconds from silence to full level; 0 starts at full level
    double decay = 0.1;     // seconds from full level down to `sustain`
    double sustain = 0.7;   // level held while the note is held, 0..1; 0 makes a pluck or a hit
    double release = 0.1;   // seconds from the level at note-off down to silence
};

// How long a note held for `gate` seconds sounds: its gate, then its release; but a pluck or a
// hit (sustain 0) held past its decay is already silent when the decay ends.
inline double EnvelopeSeconds(const Envelope& envelope, double gate) {
    double decayEnd = envelope.attack + envelope.decay;
    if (envelope.sustain == 0 && gate >= decayEnd) return decayEnd;
    return gate + envelope.release;
}

// The level, 0..1, at `t` seconds after a note starts that is held for `gate` seconds. Built
// once per note, since voices ask for it at every sample.
class EnvelopeLevels {
public:
    EnvelopeLevels(const Envelope& e, double gate)
        : e_(e), gate_(gate), perAttack_(Per(e.attack)), perDecay_(Per(e.decay)),
          perRelease_(Per(e.release)), atGate_(Held(gate)) {}

    float At(double t) const {
        if (t < 0) return 0;
        if (t < gate_) return float(Held(t));
        double sinceOff = t - gate_;
        if (sinceOff >= e_.release) return 0;
        return float(Fall(atGate_, 0.0, sinceOff * perRelease_));
    }

private:
    static double Per(double seconds) { return seconds > 0 ? 1.0 / seconds : 0.0; }

    // From `from` at u = 0 to `to` at u = 1, falling fast first.
    static double Fall(double from, double to, double u) {
        double rest = 1 - u;
        return to + (from - to) * rest * rest;
    }

    // The level while the note is held.
    double Held(double t) const {
        if (t < e_.attack) return t * perAttack_;
        double sinceTop = t - e_.attack;
        if (sinceTop < e_.decay) return Fall(1.0, e_.sustain, sinceTop * perDecay_);
        return e_.sustain;
    }

    Envelope e_;
    double gate_, perAttack_, perDecay_, perRelease_, atGate_;
};

}  // namespace ember
