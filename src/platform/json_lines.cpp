/*
 * Walks a JSON text once by recursive descent and keeps lines and repeated keys, not values. Value
 * records where a value starts and hands containers to Object and Array, which call it again with
 * a longer pointer. They share one position and line count, so each must leave the position past
 * what it read.
 */
#include "platform/json_lines.h"

#include <set>

namespace ember {

namespace {

class Indexer {
public:
    Indexer(std::string_view text, JsonLines& out) : s_(text), out_(out) {}

    void Value(const std::string& pointer) {
        Skip();
        if (i_ >= s_.size()) return;
        // Recorded after Skip, so this is the value's own line even when its key stands on an
        // earlier one. A key given twice keeps the line of its last value.
        out_.lineOf[pointer] = line_;
        const char c = s_[i_];
        if (c == '{') return Object(pointer);
        if (c == '[') return Array(pointer);
        if (c == '"') return (void)String();
        while (i_ < s_.size() && std::string_view(",]} \t\r\n/").find(s_[i_]) == std::string_view::npos) ++i_;
    }

private:
    void Object(const std::string& pointer) {
        ++i_;
        std::set<std::string> seen;
        for (;;) {
            Skip();
            if (i_ >= s_.size() || s_[i_] == '}') break;
            const int keyLine = line_;
            const std::string key = String();
            const std::string child = pointer + "/" + Escape(key);
            if (!seen.insert(key).second) out_.duplicates.push_back({child, keyLine});
            Skip();
            if (i_ < s_.size() && s_[i_] == ':') ++i_;
            Value(child);
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') ++i_;
        }
        ++i_;
    }

    void Array(const std::string& pointer) {
        ++i_;
        for (int n = 0;; ++n) {
            Skip();
            if (i_ >= s_.size() || s_[i_] == ']') break;
            Value(pointer + "/" + std::to_string(n));
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') ++i_;
        }
        ++i_;
    }

    std::string String() {
        std::string out;
        ++i_;  // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            // Steps over the backslash, so that an escaped quote is taken as text and does not end
            // the string.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
            if (s_[i_] == '\n') ++line_;
            out += s_[i_++];
        }
        ++i_;
        return out;
    }

    // Whitespace and comments.
    void Skip() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                i_ += 2;
                while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
                    if (s_[i_] == '\n') ++line_;
                    ++i_;
                }
                i_ += 2;
            } else {
                return;
            }
        }
    }

    // A slash inside a key must not pass for a separator in Line, which cuts at the last one:
    // "a/b~c" becomes "a~1b~0c".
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

// Drops the last segment until a pointer is found: with "/a" indexed but nothing below it,
// "/a/b/0" is tried, then "/a/b", then "/a". The result is 1 when not even the root is indexed, as
// for an empty text.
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
    Indexer(text, out).Value("");
    return out;
}

// A newline at the offset itself is not counted, as it belongs to the line it ends. An offset past
// the end gives the last line.
int LineAtOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace ember
