// Note names as designers write them in sound and song files: "A4" is 440 Hz, "C4" middle C,
// sharps with '#', flats with 'b' ("F#3", "Bb2"), octaves 0 to 9.
#pragma once

#include <optional>
#include <string_view>

namespace ember {

// The frequency in Hz of a note name (equal temperament, A4 = 440 Hz); nothing when the text
// is not a note name.
std::optional<double> NoteFrequency(std::string_view name);

// The frequency `semitones` above (or below, when negative) `hz`.
double Transpose(double hz, double semitones);

}  // namespace ember
