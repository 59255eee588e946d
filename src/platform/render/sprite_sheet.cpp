/*
 * Turns text files of sprites drawn in characters into sprite definitions whose clips hold RGBA
 * frames, and picks the frame a clip shows at a given time. A folder's files are read in name
 * order by one parser per file, all adding to the same sheet and list of problems. Within a file,
 * directives open a sprite and its clips, while pixel rows gather in a band that is handed to the
 * current clip when it ends. A sprite reaches the sheet when the next one starts or the text ends,
 * and not if a problem was reported while it was open. Reading carries on after a problem, so one
 * run can list several.
 */
#include "platform/render/sprite_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace ember {
namespace {

// A bad file stops being read after this many problems: the first few say what is wrong, a
// thousand more would only bury them.
constexpr int kMaxProblemsPerFile = 20;

struct Rgba {
    std::array<std::uint8_t, 4> c{};
    // Tells a defined colour from an empty palette slot, which the bytes cannot do: 00000000 is a
    // colour a file may define.
    bool set = false;
};
using Palette = std::array<Rgba, 128>;

// The carriage return counts as blank because files are read in binary, where Windows line ends
// keep it. The result is a view into `s`.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words are views into `s`, so they last no longer than the text being parsed.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be a number, so "16px" is refused. from_chars also accepts "inf" and "nan",
// which the finite test turns away.
std::optional<float> ToNumber(std::string_view s) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Refuses signs below zero, trailing characters and values too large for an int, which from_chars
// reports as an error.
std::optional<int> ToCount(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

// Reads two hex digits per channel; six digits leave alpha at 255. "ff8000" gives 255, 128, 0,
// 255.
std::optional<Rgba> ToColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    Rgba color;
    color.c[3] = 255;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "1g" would pass
        // as 1 without the check on `end`.
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        color.c[i / 2] = static_cast<std::uint8_t>(v);
    }
    color.set = true;
    return color;
}

// Asked before a line is taken as pixels, so a row whose first frame spells one of these words is
// read as a directive, even under a clip.
bool IsKeyword(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kKeywords = {"color", "scale", "sprite",
                                                                  "pivot", "border", "clip"};
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

std::string SizeText(const Image& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

// The sprite being read. Outside the parser: clang 14 cannot construct a nested class with
// member defaults inside its enclosing class.
struct Band {  // frames written side by side: their rows share lines of the file
    std::vector<Image> frames;
    // Where the band's first row stood, for problems that show up only once the band ends.
    int line = 0;
};
// Kept as a kind until the sprite ends, because the first two depend on a frame size not known
// when the pivot line is read.
enum class PivotKind { kBottom, kCenter, kPixels };
struct OpenSprite {
    SpriteDef def;
    Palette palette;       // the file's palette with this sprite's own colours on top
    // Marks what this sprite defined itself. It may replace a colour copied from the file's
    // palette, but not define the same character twice.
    std::array<bool, 128> ownColor{};
    PivotKind pivotKind = PivotKind::kBottom;
    Vec2 pivot;
    // Set by Report; EndSprite then drops the sprite, though its remaining lines are still
    // checked.
    bool broken = false;
    // Pixel rows are accepted while this is true. It implies that `def.clips` is not empty, which
    // EndBand relies on.
    bool inClip = false;
    std::optional<Band> band;
};

class Parser {
public:
    // Line count, palette, scale and names start afresh with each parser; the sheet and the
    // problems belong to the caller and must outlive it.
    Parser(std::string_view fileName, SpriteSheet& sheet, std::vector<std::string>& problems)
        : file_(fileName), sheet_(sheet), problems_(problems) {}

    void Read(std::string_view text) {
        std::size_t start = 0;
        // `<=` lets a last line without a newline be read. Text that ends in a newline yields one
        // more, empty line, which does no harm.
        while (start <= text.size() && problemCount_ < kMaxProblemsPerFile) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line_;
            ReadLine(text.substr(start, end - start));
            start = end + 1;
        }
        if (problemCount_ >= kMaxProblemsPerFile) {
            // This message comes on top of the limit. The open sprite is half read, so it is
            // dropped without EndSprite; sprites finished earlier stay in the sheet.
            Report("too many problems, the rest of the file is not read");
            sprite_.reset();
            return;
        }
        EndSprite();
    }

private:
    // Blames whatever `line_` holds, so code that checks something after its end first points
    // `line_` back at it. With no sprite open, nothing is marked as broken.
    void Report(const std::string& what) {
        problems_.push_back(file_ + ":" + std::to_string(line_) + ": " + what);
        ++problemCount_;
        if (sprite_) sprite_->broken = true;
    }

    void ReadLine(std::string_view raw) {
        // The comment goes before the blank test, so a line holding just a comment counts as
        // blank. It also means '#' can never serve as a palette character.
        const auto line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) {
            // A blank line ends a band of frames; the next rows start new frames below.
            if (sprite_) EndBand();
            return;
        }
        const auto words = Words(line);
        if (IsKeyword(words[0])) {
            // Must come before the directive runs: a clip line adds a new last clip, and EndBand
            // gives its frames to the last one.
            if (sprite_) EndBand();
            Directive(words);
        } else if (sprite_ && sprite_->inClip) {
            Row(words);
        } else {
            Report("unknown keyword '" + std::string(words[0]) + "' (pixel rows belong under a clip line)");
        }
    }

    // The first three work without an open sprite, the rest change one. The keyword left over at
    // the end is "clip".
    void Directive(const std::vector<std::string_view>& words) {
        const auto key = words[0];
        if (key == "sprite") return StartSprite(words);
        if (key == "color") return Color(words);
        if (key == "scale") return Scale(words);
        if (!sprite_) return Report("'" + std::string(key) + "' before any sprite");
        if (key == "pivot") return Pivot(words);
        if (key == "border") return Border(words);
        Clip(words);
    }

    void StartSprite(const std::vector<std::string_view>& words) {
        // Closes the previous sprite first, so that it is already in the sheet when the new name
        // is looked up. After a malformed sprite line no sprite is open.
        EndSprite();
        if (words.size() != 2) return Report("expected 'sprite NAME'");
        const std::string name(words[1]);
        sprite_.emplace();
        sprite_->def.name = name;
        sprite_->def.file = file_;
        sprite_->def.line = line_;
        sprite_->def.pixelsPerUnit = fileScale_;
        // A copy of the palette as it stands, so the sprite's own colours do not leak into the
        // next sprite.
        sprite_->palette = filePalette_;
        // The sheet knows finished sprites of this and earlier files; `namesInFile_` also knows
        // those of this file that were dropped as broken. A duplicate stays open so that its lines
        // are checked, but Report has marked it.
        if (const auto* earlier = sheet_.Find(name)) {
            Report("duplicate sprite '" + name + "' (first at " + earlier->file + ":" +
                   std::to_string(earlier->line) + ")");
        } else if (!namesInFile_.insert(name).second) {
            Report("duplicate sprite '" + name + "' in this file");
        }
        namesInFile_.insert(name);
    }

    void Color(const std::vector<std::string_view>& words) {
        if (words.size() != 3 || words[1].size() != 1)
            return Report("expected 'color C RRGGBB' or 'color C RRGGBBAA' (C one character)");
        const char c = words[1][0];
        // '.' is the transparent pixel. The range keeps the index below 128, the palette's size;
        // bytes beyond ASCII fail it whether char is signed or not.
        if (c == '.' || c < '!' || c > '~')
            return Report(std::string("'") + c + "' cannot be a palette character");
        const auto color = ToColor(words[2]);
        if (!color) return Report("'" + std::string(words[2]) + "' is not a colour (RRGGBB or RRGGBBAA)");
        const auto index = static_cast<std::size_t>(c);
        if (sprite_) {
            if (sprite_->ownColor[index])
                return Report(std::string("duplicate colour '") + c + "' in sprite '" + sprite_->def.name + "'");
            sprite_->ownColor[index] = true;
            // Rows are turned into pixels as they are read, so a colour affects the rows below it
            // and not those above.
            sprite_->palette[index] = *color;
        } else {
            if (filePalette_[index].set) return Report(std::string("duplicate colour '") + c + "'");
            filePalette_[index] = *color;
        }
    }

    void Scale(const std::vector<std::string_view>& words) {
        const auto v = words.size() == 2 ? ToNumber(words[1]) : std::nullopt;
        // Inside a sprite this changes that sprite alone; before one, it sets the scale that later
        // sprites start with.
        if (!v || *v <= 0) return Report("expected 'scale N' with N pixels per world unit, above 0");
        (sprite_ ? sprite_->def.pixelsPerUnit : fileScale_) = *v;
    }

    // Applies to all clips of the sprite, even those written above this line, since pivots are
    // worked out when the sprite ends.
    void Pivot(const std::vector<std::string_view>& words) {
        if (words.size() == 2 && words[1] == "bottom") {
            sprite_->pivotKind = PivotKind::kBottom;
        } else if (words.size() == 2 && words[1] == "center") {
            sprite_->pivotKind = PivotKind::kCenter;
        } else {
            const auto x = words.size() == 3 ? ToNumber(words[1]) : std::nullopt;
            const auto y = words.size() == 3 ? ToNumber(words[2]) : std::nullopt;
            if (!x || !y) return Report("expected 'pivot bottom', 'pivot center' or 'pivot X Y' (pixels)");
            sprite_->pivotKind = PivotKind::kPixels;
            // In pixels from the frame's top-left corner, y downwards. Fractions, negatives and
            // points outside the frame are accepted.
            sprite_->pivot = {*x, *y};
        }
    }

    void Border(const std::vector<std::string_view>& words) {
        std::array<int, 4> sides{};
        // One or four values, so `i - 1` below stays within the four sides. Whether they fit the
        // frames is checked in FinishClip.
        bool ok = words.size() == 2 || words.size() == 5;
        for (std::size_t i = 1; ok && i < words.size(); ++i) {
            const auto v = ToCount(words[i]);
            ok = v.has_value();
            if (ok) sides[i - 1] = *v;
        }
        if (!ok) return Report("expected 'border N' or 'border LEFT TOP RIGHT BOTTOM' (pixels, 0 or more)");
        if (words.size() == 2) sides = {sides[0], sides[0], sides[0], sides[0]};
        std::copy(sides.begin(), sides.end(), sprite_->def.border);
    }

    void Clip(const std::vector<std::string_view>& words) {
        // Cleared before the checks, so the rows under a refused clip line do not end up in the
        // clip before it.
        sprite_->inClip = false;
        const auto fps = words.size() >= 3 ? ToNumber(words[2]) : std::nullopt;
        const bool modeOk = words.size() == 3 || (words.size() == 4 && (words[3] == "loop" || words[3] == "once"));
        // A valid `fps` implies at least three words, which makes `words[1]` below exist. A rate
        // of 0 is allowed and holds the first frame.
        if (!fps || *fps < 0 || !modeOk)
            return Report("expected 'clip NAME FPS [loop|once]' (FPS 0 or more)");
        const std::string name(words[1]);
        for (const auto& clip : sprite_->def.clips) {
            if (clip.name == name)
                return Report("duplicate clip '" + name + "' in sprite '" + sprite_->def.name + "'");
        }
        SpriteClip clip;
        clip.name = name;
        clip.fps = *fps;
        clip.loop = words.size() == 3 || words[3] == "loop";
        clip.line = line_;
        sprite_->def.clips.push_back(std::move(clip));
        sprite_->inClip = true;
    }

    // The first row of a band fixes how many frames stand side by side and how wide each is: "ab..
    // .ba." starts two frames 4 pixels wide. Later rows must match.
    void Row(const std::vector<std::string_view>& words) {
        auto& s = *sprite_;
        if (!s.band) {
            s.band.emplace();
            s.band->line = line_;
            // Height starts at 0 and grows by one with each row added.
            for (const auto word : words) s.band->frames.push_back(Image{static_cast<int>(word.size()), 0, {}});
        }
        auto& frames = s.band->frames;
        if (words.size() != frames.size()) {
            return Report("row has " + std::to_string(words.size()) + " frames side by side, the rows above " +
                          std::to_string(frames.size()));
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Stops at the first bad frame, so a row gives one problem at most. The frames may
            // then differ in height, but the sprite is already marked as broken.
            if (!AddRow(frames[i], words[i], i, frames.size())) return;
        }
    }

    bool AddRow(Image& frame, std::string_view row, std::size_t index, std::size_t count) {
        const std::string which = count > 1 ? "frame " + std::to_string(index + 1) + ": " : "";
        if (static_cast<int>(row.size()) != frame.width) {
            Report(which + "ragged row: " + std::to_string(row.size()) + " pixels wide, the rows above " +
                   std::to_string(frame.width));
            return false;
        }
        for (const char c : row) {
            // char may be signed, and a negative value would otherwise pass the test below 128 and
            // index outside the palette.
            const auto index7 = static_cast<unsigned char>(c);
            if (c == '.') {
                frame.rgba.insert(frame.rgba.end(), {0, 0, 0, 0});
            } else if (index7 < 128 && sprite_->palette[index7].set) {
                const auto& rgba = sprite_->palette[index7].c;
                frame.rgba.insert(frame.rgba.end(), rgba.begin(), rgba.end());
            } else {
                Report(which + "unknown palette character '" + std::string(1, c) + "'");
                return false;
            }
        }
        // Counted once the whole row is in, so an unbroken sprite's frames hold exactly width *
        // height * 4 bytes.
        ++frame.height;
        return true;
    }

    // Appends the band's frames, left to right, to the current clip. A clip may span several
    // bands: two bands of 4 make 8 frames, numbered on from one to the next.
    void EndBand() {
        auto& s = *sprite_;
        if (!s.band) return;
        auto& clip = s.def.clips.back();
        const int savedLine = line_;
        line_ = s.band->line;
        for (auto& frame : s.band->frames) {
            // Frames of one clip share one size, that of its first frame, which FinishClip uses
            // for the pivot and the border check.
            if (!clip.frames.empty() && (frame.width != clip.frames[0].width || frame.height != clip.frames[0].height)) {
                Report("frame " + std::to_string(clip.frames.size() + 1) + " of clip '" + clip.name + "' is " +
                       SizeText(frame) + ", its first frame " + SizeText(clip.frames[0]));
            }
            clip.frames.push_back(std::move(frame));
        }
        line_ = savedLine;
        s.band.reset();
    }

    // Does nothing without an open sprite, so StartSprite and Read can call it freely. The last
    // band must be handed over before the clips are checked.
    void EndSprite() {
        if (!sprite_) return;
        EndBand();
        auto& s = *sprite_;
        const int savedLine = line_;
        line_ = s.def.line;
        if (s.def.clips.empty()) Report("sprite '" + s.def.name + "' has no clips");
        for (auto& clip : s.def.clips) FinishClip(s, clip);
        line_ = savedLine;
        // Tested last, because the checks above may themselves mark the sprite as broken.
        if (!s.broken) sheet_.sprites.push_back(std::move(s.def));
        sprite_.reset();
    }

    // May leave `line_` at the clip's line; EndSprite puts it back.
    void FinishClip(OpenSprite& s, SpriteClip& clip) {
        if (clip.frames.empty()) {
            line_ = clip.line;
            return Report("clip '" + clip.name + "' has no frames");
        }
        const auto w = static_cast<float>(clip.frames[0].width);
        const auto h = static_cast<float>(clip.frames[0].height);
        switch (s.pivotKind) {
            // For 12x16 frames, bottom gives (6, 16) and center (6, 8).
            case PivotKind::kBottom: clip.pivot = {w / 2, h}; break;
            case PivotKind::kCenter: clip.pivot = {w / 2, h / 2}; break;
            case PivotKind::kPixels: clip.pivot = s.pivot; break;
        }
        const auto* b = s.def.border;
        // The sides are left, top, right, bottom. Opposite sides may just meet: 4 and 4 fit a
        // frame 8 wide and leave no middle.
        if (b[0] + b[2] > clip.frames[0].width || b[1] + b[3] > clip.frames[0].height) {
            line_ = clip.line;
            Report("border of sprite '" + s.def.name + "' is larger than its frames (" + SizeText(clip.frames[0]) + ")");
        }
    }

    std::string file_;
    SpriteSheet& sheet_;
    std::vector<std::string>& problems_;
    int line_ = 0;
    // Kept apart from the size of `problems_`, which may already hold those of other files.
    int problemCount_ = 0;
    Palette filePalette_{};
    // Pixels per world unit for sprites that neither the file nor their own lines give a scale.
    float fileScale_ = 16;
    std::optional<OpenSprite> sprite_;
    std::set<std::string> namesInFile_;  // bad sprites included: they still take their name
};

}  // namespace

// Returns null for an unknown name. The pointer leads into `sprites`, so use it before the list
// changes.
const SpriteDef* SpriteSheet::Find(std::string_view name) const {
    for (const auto& sprite : sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

void ParseSprites(std::string_view text, std::string_view fileName, SpriteSheet& sheet,
                  std::vector<std::string>& problems) {
    Parser(fileName, sheet, problems).Read(text);
}

SpriteSheet LoadSpriteFolder(const std::string& folder, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    SpriteSheet sheet;
    std::error_code error;
    std::vector<fs::path> files;
    // The error_code forms do not throw; a failure to open the folder or to step through it ends
    // the loop and is reported below.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".sprites") files.push_back(it->path());
    }
    if (error) {
        problems.push_back(folder + ": cannot read the sprite folder: " + error.message());
        return sheet;
    }
    // The system lists a folder in no set order. Sorting fixes the order of the sprites and which
    // of two duplicates counts as the first.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests `in` and not `text`: copying an empty file sets the fail bit on `text`, yet such a
        // file is merely one without sprites.
        if (!in) {
            problems.push_back(path.string() + ": cannot read the file");
            continue;
        }
        ParseSprites(text.str(), path.filename().string(), sheet, problems);
    }
    return sheet;
}

// At 8 frames a second, 0.7 seconds into a clip of 4 is step 5: frame 1 when looping, frame 3 when
// played once. The result is 0 for an empty clip too, so the caller must know there is a frame to
// index.
int FrameIndexAt(float fps, bool loop, int frameCount, float seconds) {
    // Written as `!(seconds > 0)` so that NaN also gives the first frame.
    if (frameCount <= 1 || fps <= 0 || !(seconds > 0)) return 0;
    const double at = static_cast<double>(seconds) * fps;
    // Asked of every sprite each frame: below 2^52 the steps are whole numbers that a cut and an
    // integer remainder give as floor and fmod do, at a fraction of the cost.
    constexpr double kWhole = 1LL << 52;
    // NaN and infinity fail this test and go on to the slower path.
    if (at < kWhole) {
        const long long step = static_cast<long long>(at);  // positive: the same as floor
        return static_cast<int>(loop ? step % frameCount : std::min<long long>(step, frameCount - 1));
    }
    const double step = std::floor(at);
    // Without a finite step there is no remainder to take: a loop shows its first frame, a clip
    // played once its last.
    if (!std::isfinite(step)) return loop ? 0 : frameCount - 1;
    // The limit is applied while still a double, since a step this large does not fit an int.
    if (!loop) return static_cast<int>(std::min<double>(step, frameCount - 1));
    return static_cast<int>(std::fmod(step, frameCount));
}

}  // namespace ember
