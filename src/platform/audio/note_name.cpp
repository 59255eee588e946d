/*
 * Turns a note name into a frequency by counting semitones from A4 and handing the count to
 * Transpose, which doubles the frequency for every twelve semitones.
 */
#include "platform/audio/note_name.h"

#include <cmath>

namespace ember {

namespace {

// Semitones of each natural note above C.
std::optional<int> NaturalOffset(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    std::optional<int> semitone = NaturalOffset(name[0]);
    if (!semitone) return std::nullopt;
    std::size_t next = 1;
    if (name[next] == '#') ++*semitone, ++next;
    else if (name[next] == 'b') --*semitone, ++next;
    // The length test comes first, so "C#" is refused before name[2] is read.
    if (next + 1 != name.size() || name[next] < '0' || name[next] > '9') return std::nullopt;
    int octave = name[next] - '0';
    // C4 gives 0 * 12 + 0 - 9 = -9, about 261.63 Hz; Cb4 gives -10, which is B3.
    int fromA4 = (octave - 4) * 12 + *semitone - 9;
    return Transpose(440.0, fromA4);
}

double Transpose(double hz, double semitones) { return hz * std::exp2(semitones / 12.0); }

}  // namespace ember
