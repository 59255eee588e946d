/*
 * Walks a JSON text, recursing over objects and arrays, and records the line on which each value
 * starts under its JSON pointer. Value looks at the first byte and hands on to Object, Array,
 * String or Scalar; these share one read position and one line count, so whatever moves over a
 * line end must count it. A refusal makes Done true, so the open loops break off and the index
 * keeps what it had. The walk does not judge the grammar: missing commas or colons pass here.
 */
#include "platform/loading/json_lines.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>

namespace ember {

namespace {

class Indexer {
public:
    Indexer(std::string_view text, JsonLines& out) : s_(text), out_(out) {}

    void Value(const std::string& pointer, int depth) {
        Skip();
        if (Done()) return;
        // Recorded after Skip, so this is the line of the value's first byte, not of its key; for
        // a key given twice the later value's line stays.
        out_.lineOf[pointer] = line_;
        const char c = s_[i_];
        // The outermost value has depth 0, so 256 nested containers pass and the 257th is refused.
        if ((c == '{' || c == '[') && depth == kMaxJsonDepth)
            return Refuse("", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if (c == '{') return Object(pointer, depth + 1);
        if (c == '[') return Array(pointer, depth + 1);
        if (c == '"') return (void)String();
        Scalar(pointer);
    }

    void Refuse(const std::string& pointer, std::string message) {
        out_.refusal = JsonLines::Refusal{pointer, line_, std::move(message)};
    }

private:
    // i_ may stand past the end, since closing marks are stepped over even when the text broke
    // off; hence >= and not ==.
    bool Done() const { return i_ >= s_.size() || out_.refusal; }

    void Object(const std::string& pointer, int depth) {
        ++i_;
        std::set<std::string> seen;
        for (;;) {
            Skip();
            if (Done() || s_[i_] == '}') break;
            // Taken before String, which may itself cross line ends.
            const int keyLine = line_;
            const std::string key = String();
            const std::string child = pointer + "/" + Escape(key);
            if (!seen.insert(key).second) out_.duplicates.push_back({child, keyLine});
            Skip();
            if (!Done() && s_[i_] == ':') ++i_;
            Value(child, depth);
            Skip();
            if (!Done() && s_[i_] == ',') ++i_;
        }
        ++i_;
    }

    void Array(const std::string& pointer, int depth) {
        ++i_;
        for (int n = 0;; ++n) {
            Skip();
            if (Done() || s_[i_] == ']') break;
            Value(pointer + "/" + std::to_string(n), depth);
            Skip();
            if (!Done() && s_[i_] == ',') ++i_;
        }
        ++i_;
    }

    std::string String() {
        std::string out;
        ++i_;  // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            // The backslash is dropped and the byte after it taken as it is, so an escaped quote
            // does not close the string.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
            if (LineEndAt(s_, i_) == 1) ++line_;  // a CR LF counts at its LF
            out += s_[i_++];
        }
        ++i_;
        return out;
    }

    // A number, true, false or null; in a broken text whatever stands there, at least one byte.
    void Scalar(const std::string& pointer) {
        const std::size_t start = i_;
        // Takes a byte before it looks, so a stray ] or : cannot hold up the caller's loop.
        do ++i_;
        while (i_ < s_.size() && std::string_view(",]}:\"{[ \t\r\n/").find(s_[i_]) == std::string_view::npos);
        const std::string token(s_.substr(start, i_ - start));
        if (token[0] != '-' && (token[0] < '0' || token[0] > '9')) return;
        // strtod gives infinity for 1e400, so that is refused here just as 1e39 is.
        if (std::fabs(std::strtod(token.c_str(), nullptr)) > FLT_MAX)
            Refuse(pointer, token.substr(0, 40) + " is too large a number (the largest is about 3.4e38)");
    }

    // Whitespace and comments.
    void Skip() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (const std::size_t end = LineEndAt(s_, i_)) {
                ++line_;
                i_ += end;
            } else if (c == ' ' || c == '\t') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && !LineEndAt(s_, i_)) ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                i_ += 2;
                while (i_ < s_.size() && !(s_[i_] == '*' && i_ + 1 < s_.size() && s_[i_ + 1] == '/')) {
                    if (const std::size_t end = LineEndAt(s_, i_)) {
                        ++line_;
                        i_ += end;
                    } else {
                        ++i_;
                    }
                }
                i_ += 2;
            } else {
                return;
            }
        }
    }

    // As JSON Pointer writes them: "a/b" becomes "a~1b", so a slash in an indexed pointer always
    // parts two levels.
    static std::string Escape(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
        return out;
    }

    std::string_view s_;
    JsonLines& out_;
    std::size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

int JsonLines::Line(std::string pointer) const {
    for (;;) {
        auto it = lineOf.find(pointer);
        if (it != lineOf.end()) return it->second;
        const auto slash = pointer.rfind('/');
        if (slash == std::string::npos || pointer.empty()) return 1;
        pointer.resize(slash);
    }
}

JsonLines IndexJsonLines(std::string_view text) {
    JsonLines out;
    Indexer indexer(text, out);
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        out.refusal = JsonLines::Refusal{"", LineAtOffset(text, nul), "holds a NUL byte (a scene file is text)"};
        return out;
    }
    indexer.Value("", 0);
    return out;
}

std::size_t LineEndAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

int LineAtOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size();) {
        const std::size_t end = LineEndAt(text, i);
        line += end ? 1 : 0;
        i += end ? end : 1;
    }
    return line;
}

}  // namespace ember
