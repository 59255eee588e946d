// Where each value of a JSON text (comments allowed) starts, so that the loader can say
// "level.json:214: ..." about any field. Also finds keys given twice in one object, which the
// JSON reader would silently collapse, and what the reader must never be given: a NUL byte (it
// would take it for the end of the text), nesting deeper than kMaxJsonDepth (passes over the
// values recurse once per level) and a number beyond a float (the reader throws, the game's
// reals are floats).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

constexpr int kMaxJsonDepth = 256;

struct JsonLines {
    std::map<std::string, int> lineOf;  // JSON pointer ("/objects/0/name") → 1-based line
    struct Duplicate {
        std::string pointer;
        int line;
    };
    std::vector<Duplicate> duplicates;
    // Why the text must not be read at all; the index stops there.
    struct Refusal {
        std::string pointer;
        int line;
        std::string message;
    };
    std::optional<Refusal> refusal;

    // The line of `pointer`, or of its nearest enclosing value that was indexed.
    int Line(std::string pointer) const;
};

// Indexes any text, valid JSON or not, in one pass that always moves on.
JsonLines IndexJsonLines(std::string_view text);

// The length of the line end at `at`: 2 for CR LF, 1 for a lone LF or a lone CR (as the JSON
// reader ends a "//" comment at either), 0 for any other byte.
std::size_t LineEndAt(std::string_view text, std::size_t at);

// 1-based line of a byte offset.
int LineAtOffset(std::string_view text, std::size_t offset);

}  // namespace ember
