// Where each value of a JSON text (comments allowed) starts, so that the loader can say
// "level.json:214: ..." about any field. Also finds keys given twice in one object, which the
// JSON reader would silently collapse.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

struct JsonLines {
    std::map<std::string, int> lineOf;  // JSON pointer ("/objects/0/name") → 1-based line
    struct Duplicate {
        std::string pointer;
        int line;
    };
    std::vector<Duplicate> duplicates;

    // The line of `pointer`, or of its nearest enclosing value that was indexed.
    int Line(std::string pointer) const;
};

// Indexes a text that has already been parsed successfully.
JsonLines IndexJsonLines(std::string_view text);

// 1-based line of a byte offset.
int LineAtOffset(std::string_view text, std::size_t offset);

}  // namespace ember
