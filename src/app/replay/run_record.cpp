/*
 * Turns a run into text and back: eleven header lines in a fixed order, then one line per frame.
 * RecordWriter writes the header when constructed and a line per Add; ParseRecord reads them
 * through HeaderLine and FrameLine. A frame line holds its duration, its events, and the held
 * values only where they differ from the frame before, so both sides carry the previous frame
 * along and lines make sense only in order. Writer and reader mirror each other letter by letter
 * and must change together. SceneVersion fingerprints a scene's files, and ThisBuild names the
 * platform and simulation number.
 */
#include "app/replay/run_record.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/files/number_text.h"
#include "platform/files/regular_file.h"
#include "platform/public/engine/stored_settings.h"

namespace ember {

namespace {

constexpr const char* kMagic = "emberwood run 1";
// Raise it when a change makes the game play differently from the same inputs.
constexpr int kSimulationVersion = 3;

// Hexadecimal floating point loses no bits, so Exact reads the same double back; a rounded decimal
// could shift the clock and with it the replay.
std::string Hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

std::string Hash16(std::uint64_t h) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
    return buf;
}

// The frame time in whole microseconds when that gives the very same float back, else exact.
std::string Seconds(float s) {
    // 0.016f rounds to 16000 microseconds, which convert back to the same float, so "16000" is
    // written. 1/60 as a float rounds to 16667, which gives another float, so it goes out as "x"
    // and its exact form. The bound of 1e9 keeps the whole number within the nine digits FrameLine
    // accepts.
    const double us = std::round(double(s) * 1e6);
    if (us >= 0 && us < 1e9 && float(us / 1e6) == s) return std::to_string(static_cast<long long>(us));
    return "x" + Hex(s);
}

std::string Reals(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : ",") + ExactReal(v);
    return out;
}

// Each letter has its counterpart in Token, and A, I, V and # are taken there by the values Add
// writes itself. A new event kind needs an unused letter here and a case there.
std::string EventToken(const DeviceEvent& e) {
    using K = DeviceEventKind;
    const auto pointer = [&](char c) { return c + std::to_string(e.pointerId) + "," + Reals({e.position.x, e.position.y}); };
    switch (e.kind) {
    case K::PointerDown: return pointer('D');
    case K::PointerMove: return pointer('M');
    case K::PointerUp: return pointer('U');
    case K::PointerCancel: return pointer('C');
    case K::Back: return "B";
    case K::Confirm: return "E";
    case K::FocusNext: return "N";
    case K::FocusPrevious: return "P";
    case K::ChooseButton: return "K" + std::to_string(e.choice);
    case K::Resize: return "S" + Reals({e.size.x, e.size.y});
    case K::FocusLost: return "L";
    case K::FocusGained: return "G";
    case K::Backgrounded: return "H";
    case K::Foregrounded: return "F";
    case K::Quit: return "Q";
    case K::ControllerLost: return "R";
    }
    return "?";
}

// --- Reading ----------------------------------------------------------------------------------

// A number written exactly (C's %a): the clock's totals, a frame time of no whole microseconds.
bool Exact(std::string_view text, double& out) {
    // strtod needs a terminated string, which a view into the record is not. Requiring the end of
    // the text refuses trailing characters, and isfinite refuses "inf", "nan" and overflow.
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == 0 && std::isfinite(out);
}

// A hash's sixteen hexadecimal digits.
bool Hash(std::string_view hex, std::uint64_t& out) {
    // Checking length and digits first means strtoull cannot overflow or accept a sign, a space or
    // a "0x" prefix.
    if (hex.size() != 16 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
    out = std::strtoull(std::string(hex).c_str(), nullptr, 16);
    return true;
}

// No drawable surface a device hands the game is larger, either way.
constexpr float kMaxScreen = 32768;

bool ScreenSide(std::string_view text, float lo, float& out) {
    return ReadReal(text, out) && out >= lo && out <= kMaxScreen;
}

// "a,b,c": exactly `n` reals.
bool RealList(std::string_view text, std::size_t n, float* out) {
    // With n = 2, "3,4" splits at the comma for the first value, and the last value takes whatever
    // remains. "3" alone fails because no comma is found for the first.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t comma = i + 1 < n ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !ReadReal(text.substr(0, comma), out[i])) return false;
        text.remove_prefix(comma == text.size() ? comma : comma + 1);
    }
    return text.empty();
}

bool PointerToken(DeviceEventKind kind, std::string_view rest, DeviceEvent& e) {
    const std::size_t comma = rest.find(',');
    long long id = 0;
    float xy[2];
    // In "D0,12.5,40" the first comma ends the pointer's id, 0, and the rest is read as the
    // position (12.5, 40).
    if (comma == std::string_view::npos || !ReadWhole(rest.substr(0, comma), 0, 1 << 20, id) ||
        !RealList(rest.substr(comma + 1), 2, xy))
        return false;
    e.kind = kind;
    e.pointerId = int(id);
    e.position = {xy[0], xy[1]};
    return true;
}

// Reads one token after the frame time into the frame. The token must not be empty, since its
// first character is taken unchecked; FrameLine makes sure of that. False condemns the whole
// record, so what was already stored in the frame no longer matters.
bool Token(std::string_view t, FrameInput& in, std::optional<SecondHash>& hash) {
    using K = DeviceEventKind;
    const char c = t[0];
    const std::string_view rest = t.substr(1);
    DeviceEvent e;
    // These events carry no data, so anything after the letter is an error.
    const auto plain = [&](K kind) {
        in.events.emplace_back().kind = kind;
        return rest.empty();
    };
    switch (c) {
    // The comma expression adds the event only once its token has been read in full.
    case 'D': return PointerToken(K::PointerDown, rest, e) && (in.events.push_back(e), true);
    case 'M': return PointerToken(K::PointerMove, rest, e) && (in.events.push_back(e), true);
    case 'U': return PointerToken(K::PointerUp, rest, e) && (in.events.push_back(e), true);
    case 'C': return PointerToken(K::PointerCancel, rest, e) && (in.events.push_back(e), true);
    case 'B': return plain(K::Back);
    case 'E': return plain(K::Confirm);
    case 'N': return plain(K::FocusNext);
    case 'P': return plain(K::FocusPrevious);
    case 'L': return plain(K::FocusLost);
    case 'G': return plain(K::FocusGained);
    case 'H': return plain(K::Backgrounded);
    case 'F': return plain(K::Foregrounded);
    case 'Q': return plain(K::Quit);
    case 'R': return plain(K::ControllerLost);
    case 'K': {
        long long n = 0;
        if (!ReadWhole(rest, 0, 9, n)) return false;
        e.kind = K::ChooseButton;
        e.choice = int(n);
        in.events.push_back(e);
        return true;
    }
    case 'S': {
        float wh[2];
        // A resize may report a side of 0, while the header's screen needs at least 1. Written as
        // a negated range, the test also refuses NaN.
        if (!RealList(rest, 2, wh) || !(wh[0] >= 0 && wh[1] >= 0 && wh[0] <= kMaxScreen && wh[1] <= kMaxScreen))
            return false;
        e.kind = K::Resize;
        e.size = {wh[0], wh[1]};
        in.events.push_back(e);
        return true;
    }
    case 'A': {
        float hv[2];
        if (!RealList(rest, 2, hv)) return false;
        in.keys = {hv[0], hv[1]};
        return true;
    }
    case 'I': {
        float i[4];
        if (!RealList(rest, 4, i)) return false;
        // Top, right, bottom, left: the order in which Add writes them.
        in.insets = {i[0], i[1], i[2], i[3]};
        return true;
    }
    case 'V': return ReadReal(rest, in.heldSpeed);
    case '#': {  // #SECOND:HASH
        const std::size_t colon = rest.find(':');
        long long second = 0;
        if (colon == std::string_view::npos || !ReadWhole(rest.substr(0, colon), 0, 1LL << 40, second)) return false;
        std::uint64_t h = 0;
        if (!Hash(rest.substr(colon + 1), h)) return false;
        hash = SecondHash{second, h};
        return true;
    }
    default: return false;
    }
}

// One frame's line, over the frame before it.
bool FrameLine(std::string_view line, RecordedFrame& frame) {
    // Only events and hash belong to a single frame. Seconds, keys, insets and held speed stay
    // from the line before, so after "16000 V1" the line "= B" is a frame of 0.016 s at held speed
    // 1 with a Back event.
    frame.input.events.clear();
    frame.hash.reset();
    bool first = true;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        const std::string_view t = line.substr(0, space);
        line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
        // A leading or doubled space yields an empty token and is refused.
        if (t.empty()) return false;
        if (first) {
            first = false;
            if (t == "=") continue;
            long long us = 0;
            double exact = 0;
            if (t[0] == 'x') {
                // Times written exactly are doubles in the text and must narrow to a float that is
                // not negative.
                if (!Exact(t.substr(1), exact) || !(exact >= 0) || !RoundToFloat(exact, frame.input.seconds))
                    return false;
            } else if (ReadWhole(t, 0, 999999999, us)) {
                // The same division and narrowing that Seconds tested, so the float comes back bit
                // for bit.
                frame.input.seconds = float(double(us) / 1e6);
            } else {
                return false;
            }
            continue;
        }
        if (!Token(t, frame.input, frame.hash)) return false;
    }
    // Still true when the line held no token at all: an empty line is damage, not a frame without
    // changes.
    return !first;
}

// "key value...": the value after the key, or nullopt for another key.
std::optional<std::string_view> Value(std::string_view line, std::string_view key) {
    // The length test comes first because the character after the key is read next. That character
    // must be a space, so "device 1" is not taken for the key "dev".
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') return std::nullopt;
    return line.substr(key.size() + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        // Two spaces in a row give an empty word between them, which the callers' word counts then
        // refuse.
        out.push_back(text.substr(0, space));
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return out;
}

// The index alone decides which key a line must have; header lines can be neither skipped nor
// reordered. Ranges are checked here, so Replay::Start can hand the values to the engine without
// testing them again.
bool HeaderLine(std::string_view line, int index, RecordHeader& h) {
    long long n = 0;
    switch (index) {
    case 0: return line == kMagic;
    case 1: return Value(line, "build") && !(h.build = std::string(*Value(line, "build"))).empty();
    case 2: {
        const auto v = Value(line, "scene");
        const auto w = v ? Words(*v) : std::vector<std::string_view>{};
        if (w.size() != 2 || w[0].empty() || !Hash(w[1], h.sceneVersion)) return false;
        h.scene = std::string(w[0]);
        return true;
    }
    case 3:
        return Value(line, "seed") && ReadWhole(*Value(line, "seed"), 0, 4294967295LL, n) &&
               (h.seed = std::uint32_t(n), true);
    case 4: return Value(line, "dev") && ReadWhole(*Value(line, "dev"), 0, 1, n) && (h.dev = n == 1, true);
    case 5: {
        const auto v = Value(line, "screen");
        const auto w = v ? Words(*v) : std::vector<std::string_view>{};
        return w.size() == 2 && ScreenSide(w[0], 1, h.screen.x) && ScreenSide(w[1], 1, h.screen.y);
    }
    case 6:
        return Value(line, "speed") && ReadReal(*Value(line, "speed"), h.speed) && h.speed >= 0 &&
               h.speed <= GameClock::kMaxSpeed;
    case 7:
        return Value(line, "volume") && ReadReal(*Value(line, "volume"), h.volume) && h.volume >= 0 && h.volume <= 1;
    case 8: {
        const auto v = Value(line, "clock");
        const auto w = v ? Words(*v) : std::vector<std::string_view>{};
        GameClock::Counts& c = h.clock;
        // Each total is read on its own first, then Reachable judges the five together.
        return w.size() == 5 && Exact(w[0], c.time) && Exact(w[1], c.physicsTime) && Exact(w[2], c.physicsBacklog) &&
               Exact(w[3], c.interfaceTime) && ReadWhole(w[4], 0, 1LL << 53, c.frame) &&
               GameClock::Reachable(c);
    }
    case 9: {
        const auto v = Value(line, "settings");
        if (!v) return false;
        // Parsing without exceptions gives a discarded value for bad JSON, which is not a string
        // and so fails the next test.
        const nlohmann::json text = nlohmann::json::parse(*v, nullptr, false);
        if (!text.is_string()) return false;
        h.settings = text.get<std::string>();
        // Empty settings are valid and mean nothing was stored; StartReplay then leaves its
        // storage unwritten.
        return h.settings.empty() || StoredSettings::Reads(h.settings);
    }
    case 10: return line == "frames";
    default: return false;
    }
}

// Must equal the number of cases in HeaderLine: ParseRecord hands the lines from this index on to
// FrameLine.
constexpr int kHeaderLines = 11;

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    // Takes the hash so far and returns it continued, so calls can be chained over several
    // strings. The unsigned char keeps bytes above 127 from being sign-extended before the xor.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool HashSceneFile(const std::filesystem::path& path, std::uint64_t& h, int depth) {
    std::string text, why;
    // The depth limit also ends include cycles: a scene that includes itself fails at depth 9
    // instead of recursing on.
    if (depth > 8 || !ReadTextFile(path, text, why)) return false;  // a FIFO or /dev/zero named is never read
    // Only the file's name is mixed in, not its directory, so the same scene has the same version
    // wherever the game is installed.
    h = Fnv(Fnv(h, path.filename().string()), text);
    const nlohmann::json scene = nlohmann::json::parse(text, nullptr, false, true);
    // A file without an include list, or one that is not a JSON object, still counts by its bytes.
    if (!scene.is_object() || !scene.contains("include") || !scene["include"].is_array()) return true;
    // Paths are relative to the including file, and the list's order affects the hash. One
    // unreadable part fails the whole scene.
    for (const nlohmann::json& part : scene["include"])
        if (part.is_string() && !HashSceneFile(path.parent_path() / part.get<std::string>(), h, depth + 1)) return false;
    return true;
}

}  // namespace

std::string ThisBuild() {
#if defined(__EMSCRIPTEN__)
    const char* platform = "web-wasm32";
#elif defined(__x86_64__)
    const char* platform = "native-x86_64";
#elif defined(__aarch64__)
    const char* platform = "native-arm64";
#else
    const char* platform = "native-other";
#endif
    // RefusalOf compares only what follows the slash; the platform is there to be read in its
    // message.
    return std::string(platform) + "/" + std::to_string(kSimulationVersion);
}

RecordWriter::RecordWriter(const RecordHeader& h) {
    const GameClock::Counts& c = h.clock;
    // The lines follow HeaderLine's cases in order. The scene's name shares its line with the hash
    // and is split at spaces, so it must contain none. Dumping the settings as a JSON string
    // escapes their line breaks, which keeps them on one line.
    text_ = std::string(kMagic) + "\nbuild " + h.build + "\nscene " + h.scene + " " + Hash16(h.sceneVersion) +
            "\nseed " + std::to_string(h.seed) + "\ndev " + (h.dev ? "1" : "0") + "\nscreen " +
            ExactReal(h.screen.x) + " " + ExactReal(h.screen.y) + "\nspeed " + ExactReal(h.speed) + "\nvolume " +
            ExactReal(h.volume) + "\nclock " + Hex(c.time) + " " + Hex(c.physicsTime) + " " + Hex(c.physicsBacklog) +
            " " + Hex(c.interfaceTime) + " " + std::to_string(c.frame) + "\nsettings " +
            nlohmann::json(h.settings).dump() + "\nframes\n";
}

void RecordWriter::Add(const FrameInput& in, std::optional<SecondHash> hash) {
    // The first frame has nothing before it to refer to, so it spells out its time and each held
    // value. A later frame with the same time and nothing new is just "=".
    std::string line = frames_ > 0 && in.seconds == last_.seconds ? "=" : Seconds(in.seconds);
    const auto token = [&](const std::string& t) { line += " " + t; };
    for (const DeviceEvent& e : in.events) token(EventToken(e));
    if (frames_ == 0 || in.keys.x != last_.keys.x || in.keys.y != last_.keys.y) token("A" + Reals({in.keys.x, in.keys.y}));
    if (frames_ == 0 || !(in.insets == last_.insets))
        token("I" + Reals({in.insets.top, in.insets.right, in.insets.bottom, in.insets.left}));
    if (frames_ == 0 || in.heldSpeed != last_.heldSpeed) token("V" + ExactReal(in.heldSpeed));
    if (hash) token("#" + std::to_string(hash->second) + ":" + Hash16(hash->hash));
    // The line break goes in last, so a line without one is known to be incomplete, and
    // ParseRecord drops it.
    text_ += line + "\n";
    last_ = in;
    // Events are never compared with the frame before, so there is no use in keeping them.
    last_.events.clear();
    ++frames_;
}

std::optional<ParsedRecord> ParseRecord(std::string_view text, std::string& error) {
    ParsedRecord record;
    // Declared outside the loop on purpose: FrameLine changes it in place, and the values a line
    // leaves out come from the line before.
    RecordedFrame frame;
    int lineNumber = 0;
    while (true) {
        const std::size_t end = text.find('\n');
        // Ending quietly here keeps the complete frames of a record whose writing was interrupted.
        if (end == std::string_view::npos) break;  // a line cut short, or nothing more
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (lineNumber < kHeaderLines) {
            if (!HeaderLine(line, lineNumber, record.header)) {
                error = lineNumber == 0 ? "not a run record of Emberwood"
                                        : "the record's header is damaged at line " + std::to_string(lineNumber + 1);
                return std::nullopt;
            }
        } else {
            if (!FrameLine(line, frame)) {
                error = "the record is damaged at line " + std::to_string(lineNumber + 1);
                return std::nullopt;
            }
            record.frames.push_back(frame);
        }
        ++lineNumber;
    }
    // A record that stops right after its header is valid and has no frames. Text without a single
    // line break counts as cut short, not as empty.
    if (lineNumber < kHeaderLines) {
        error = lineNumber == 0 && text.empty() ? "the record is empty" : "the record's header is cut short";
        return std::nullopt;
    }
    return record;
}

std::uint64_t SceneVersion(const std::string& path) {
    std::uint64_t h = 14695981039346656037ull;
    // Zero stands for a scene that could not be read, which is how RefusalOf takes it.
    return HashSceneFile(path, h, 0) ? h : 0;
}

}  // namespace ember
