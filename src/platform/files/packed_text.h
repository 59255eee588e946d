// Text kept small for sharing: a gzip member (RFC 1952), which any gzip tool opens too. Deflate
// and inflate are stb's (the PNG writer's compressor, the PNG reader's decoder), so that both
// builds pack alike with nothing beyond the libraries the game already has. A packed text read
// back is bounded before it is inflated, and checked against its length and CRC-32, so that a
// cut or damaged file is refused rather than read as something else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ember {

std::string PackText(std::string_view text);

// Whether `bytes` begin as a gzip member does.
bool LooksPacked(std::string_view bytes);

// The text of a packed member of at most `maxSize` bytes; false and why not (not gzip, larger
// than that, damaged).
bool UnpackText(std::string_view packed, std::size_t maxSize, std::string& text, std::string& why);

}  // namespace ember
