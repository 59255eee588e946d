/*
 * Turns the JSON form of a song into a SongDesc, replacing the names in it by indices. SongReader
 * reads the plain settings first, then instruments, patterns and order, because tracks look up
 * instruments by name and the order looks up patterns. Track text passes through TrackText,
 * ParseTrack and ParseToken, which end in notes with a start step, a length and pitches in Hz.
 * Mistakes found here go to the shared DataProblems with the path of the value, and reading goes
 * on, so one pass can report several. A SongDesc comes back even then, so the caller has to look
 * at the problems before using it.
 */
#include "platform/audio/song_reader.h"

#include <charconv>
#include <map>

#include "platform/audio/json_fields.h"
#include "platform/audio/note_name.h"
#include "platform/audio/sound_reader.h"

namespace ember {

namespace {

// The error text in ParseToken spells this limit out, so the two must change together.
constexpr int kLongestNote = 256;     // steps
constexpr int kLongestPattern = 256;  // steps

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Runs of separators, and separators at either end, give no empty parts. The parts are views into
// the text and are valid as long as it is.
std::vector<std::string_view> Split(std::string_view text, bool (*isSeparator)(char)) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        if (end > i) parts.push_back(text.substr(i, end - i));
        i = end;
    }
    return parts;
}

// Cuts "…:3" or "…@0.6" off the end of a token and returns what followed the mark.
std::string_view CutSuffix(std::string_view& token, char mark) {
    // Without the mark the token stays whole and the result is empty. A mark at the very end gives
    // an empty result too, but is cut off.
    std::size_t at = token.find(mark);
    if (at == std::string_view::npos) return {};
    std::string_view suffix = token.substr(at + 1);
    token = token.substr(0, at);
    return suffix;
}

// The whole text must be the number: "3x" fails because characters are left over, and from_chars
// takes no leading space or plus sign. After a failure `out` may already have been written, so
// callers drop the note.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// One token: a rest, a note, a chord or "x". Returns an error message, empty when it read well.
std::string ParseToken(std::string_view token, SongNote& note, bool& isRest) {
    std::string_view velocity = CutSuffix(token, '@');
    // Noted before the cut, because an empty suffix alone cannot tell "C4" from "C4:". The latter
    // is then refused, as an empty text is no number.
    bool hasLength = token.find(':') != std::string_view::npos;
    std::string_view length = CutSuffix(token, ':');
    if (hasLength && (!ParseNumber(length, note.steps) || note.steps < 1 || note.steps > kLongestNote))
        return "a length after ':' is a whole number of steps from 1 to 256";
    if (!velocity.empty() && (!ParseNumber(velocity, note.velocity) || note.velocity < 0 || note.velocity > 1))
        return "a velocity after '@' is a number from 0 to 1";
    isRest = token == ".";
    // A rest keeps the length read above, so ".:4" spans four steps. For "x" the pitches stay
    // empty, which tells the renderer to use each voice's own pitch.
    if (isRest || token == "x") return {};
    for (std::string_view name : Split(token, [](char c) { return c == '+'; })) {
        auto hz = NoteFrequency(name);
        if (!hz) return "not a note name (C4, F#3, Bb2), x or .";
        note.pitches.push_back(*hz);
    }
    // A token such as "+" or ":3" leaves no names to look up. Let through, its empty pitches would
    // play as "x".
    if (note.pitches.empty()) return "not a note name (C4, F#3, Bb2), x or .";
    return {};
}

// A track is a string or a list of strings (one per bar), read as one.
std::string TrackText(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    if (value.is_string()) return value.get<std::string>();
    std::string text;
    if (value.is_array()) {
        for (const nlohmann::json& part : value) {
            if (!part.is_string()) break;
            // The space keeps the last token of one bar apart from the first of the next.
            text += part.get<std::string>() + " ";
        }
        if (value.size() == 0 || value.back().is_string()) return text;
    }
    problems.Add(path, "expected a string of notes or a list of them, got " + Describe(value));
    // The track goes on with empty text, so it has no notes and spans 0 steps.
    return {};
}

Instrument ReadInstrument(const std::string& name, const nlohmann::json& value, const std::string& path,
                          DataProblems& problems) {
    JsonFields f(value, path, problems);
    Instrument instrument;
    instrument.name = name;
    ReadSoundBody(f, instrument.sound);
    instrument.gate = f.Number("gate", instrument.gate, 0.05, 1);
    instrument.reverbSend = f.Number("reverb", instrument.reverbSend, 0, 1);
    // Stays after the reads, when the known fields have all been asked for.
    f.ReportUnknown();
    return instrument;
}

class SongReader {
public:
    SongReader(const nlohmann::json& value, const std::string& path, DataProblems& problems)
        : fields_(value, path, problems), problems_(problems) {}

    SongDesc Read() {
        song_.tempo = fields_.Number("tempo", song_.tempo, 30, 300);
        song_.stepsPerBeat = fields_.Integer("steps_per_beat", song_.stepsPerBeat, 1, 8);
        song_.swing = fields_.Number("swing", song_.swing, 0, 0.5);
        song_.volume = fields_.Number("volume", song_.volume, 0, 1);
        if (const nlohmann::json* reverb = fields_.Get("reverb"))
            song_.reverb = ReadReverb(*reverb, fields_.Path("reverb"), problems_);
        // These three calls must keep their order: ReadPatterns needs instrumentIndex_ filled, and
        // ReadOrder needs patternIndex_.
        ReadInstruments();
        ReadPatterns();
        ReadOrder();
        fields_.ReportUnknown();
        // Moves the result out, so a reader can be read once.
        return std::move(song_);
    }

private:
    // A named table of objects ("instruments", "patterns").
    const nlohmann::json* Table(const std::string& key) {
        const nlohmann::json* table = fields_.Get(key);
        // An empty object counts as missing. Callers stop at null without a message of their own,
        // since the problem is reported here.
        if (table && table->is_object() && !table->empty()) return table;
        problems_.Add(fields_.Path(key), "expected an object naming one or more " + key + ", got " +
                                             (table ? Describe(*table) : std::string("nothing")));
        return nullptr;
    }

    void ReadInstruments() {
        const nlohmann::json* table = Table("instruments");
        if (!table) return;
        for (const auto& [name, value] : table->items()) {
            // The index is taken before the push, so it equals the slot the instrument is about to
            // get.
            instrumentIndex_[name] = int(song_.instruments.size());
            song_.instruments.push_back(ReadInstrument(name, value, FieldPath(fields_.Path("instruments"), name), problems_));
        }
    }

    void ReadPatterns() {
        const nlohmann::json* table = Table("patterns");
        if (!table) return;
        for (const auto& [name, value] : table->items()) {
            patternIndex_[name] = int(song_.patterns.size());
            song_.patterns.push_back(ReadPattern(name, value, FieldPath(fields_.Path("patterns"), name)));
        }
    }

    Pattern ReadPattern(const std::string& name, const nlohmann::json& value, const std::string& path) {
        JsonFields f(value, path, problems_);
        Pattern pattern;
        pattern.name = name;
        int declared = f.Integer("steps", 0, 1, kLongestPattern);  // 0: as long as its longest track
        const nlohmann::json* tracks = f.Get("tracks");
        int longest = 0;
        if (tracks && tracks->is_object()) {
            for (const auto& [instrument, notes] : tracks->items())
                ReadTrack(pattern, instrument, notes, FieldPath(f.Path("tracks"), instrument), longest);
        } else {
            problems_.Add(f.Path("tracks"), "expected an object of instrument: notes, got " +
                                                (tracks ? Describe(*tracks) : std::string("nothing")));
        }
        // With tracks of 12 steps, "steps": 16 gives a pattern of 16 with silence at its end, and
        // no "steps" gives 12. A declared 16 with a track of 20 stays 16 and is reported.
        pattern.steps = declared > 0 ? declared : longest;
        if (longest > pattern.steps)
            problems_.Add(f.Path("steps"), "the pattern has " + std::to_string(pattern.steps) +
                                               " steps but a track spans " + std::to_string(longest));
        f.ReportUnknown();
        return pattern;
    }

    void ReadTrack(Pattern& pattern, const std::string& instrument, const nlohmann::json& value,
                   const std::string& path, int& longest) {
        auto found = instrumentIndex_.find(instrument);
        if (found == instrumentIndex_.end()) {
            // The track is dropped and does not count towards the pattern's length.
            problems_.Add(path, "no instrument of this name in instruments");
            return;
        }
        int steps = 0;
        // The text is a temporary that lasts until the end of this statement. That is long enough,
        // as the notes hold numbers and no views into it.
        SongTrack track{found->second, ParseTrack(TrackText(value, path, problems_), path, problems_, steps)};
        longest = std::max(longest, steps);
        pattern.tracks.push_back(std::move(track));
    }

    void ReadOrder() {
        const nlohmann::json* order = fields_.Get("order");
        if (!order || !order->is_array() || order->empty()) {
            problems_.Add(fields_.Path("order"), "expected a list of pattern names (or lists of them), got " +
                                                     (order ? Describe(*order) : std::string("nothing")));
            return;
        }
        for (std::size_t i = 0; i < order->size(); ++i) {
            std::string path = ItemPath(fields_.Path("order"), i);
            const nlohmann::json& entry = (*order)[i];
            std::vector<int> row;
            if (entry.is_array())
                for (std::size_t j = 0; j < entry.size(); ++j)
                    AddToRow(row, entry[j], ItemPath(path, j));
            else
                AddToRow(row, entry, path);
            // A row whose names all failed would last no steps, so it is left out; a row with some
            // good names keeps those.
            if (!row.empty()) song_.order.push_back(std::move(row));
        }
    }

    void AddToRow(std::vector<int>& row, const nlohmann::json& name, const std::string& path) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        auto found = name.is_string() ? patternIndex_.find(name.get<std::string>()) : patternIndex_.end();
        if (found == patternIndex_.end()) {
            problems_.Add(path, "expected the name of a pattern, got " + Describe(name));
            return;
        }
        row.push_back(found->second);
    }

    JsonFields fields_;
    DataProblems& problems_;
    SongDesc song_;
    std::map<std::string, int> instrumentIndex_;
    std::map<std::string, int> patternIndex_;
};

}  // namespace

// Notes are laid end to end: in "C4:4 . A1:2" they start at steps 0 and 5, and `steps` ends at 7.
// Whatever `steps` held before the call is overwritten.
std::vector<SongNote> ParseTrack(std::string_view text, const std::string& path, DataProblems& problems,
                                 int& steps) {
    std::vector<SongNote> notes;
    steps = 0;
    int index = 0;
    for (std::string_view token : Split(text, IsSpace)) {
        // Bar lines count here although they take no time, so the number in a message matches the
        // token's place in the text.
        ++index;
        if (token == "|") continue;
        SongNote note;
        bool isRest = false;
        std::string error = ParseToken(token, note, isRest);
        if (!error.empty()) {
            problems.Add(path, "token " + std::to_string(index) + " \"" + std::string(token) + "\": " + error);
            // A bad token takes no steps, so the notes after it start earlier than written.
            continue;
        }
        note.step = steps;
        steps += note.steps;
        // A rest has done its work by moving `steps` on.
        if (!isRest) notes.push_back(std::move(note));
    }
    return notes;
}

SongDesc ReadSong(const nlohmann::json& value, const std::string& path, DataProblems& problems) {
    // The reader lives for this one call, and the song is moved out of it.
    return SongReader(value, path, problems).Read();
}

}  // namespace ember
