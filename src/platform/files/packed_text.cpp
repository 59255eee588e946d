#include "platform/files/packed_text.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_ONLY_PNG  // the zlib decoder is all the game reads of it
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

// The compressor of stb_image_write, defined with the PNG writer (render/png_file.cpp); its
// header declares it only beside its definition.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace ember {

namespace {

constexpr int kQuality = 8;  // the compressor's match search: what its PNGs use
constexpr std::size_t kHeader = 10, kTrailer = 8;
constexpr std::size_t kMostPacked = 1032;
constexpr std::size_t kZlibHeader = 2, kZlibTrailer = 4;  // what stb wraps its deflate stream in
constexpr unsigned char kFlagHeaderCrc = 2, kFlagExtra = 4, kFlagName = 8, kFlagComment = 16;

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutLittle32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Little32(std::string_view at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(at[static_cast<std::size_t>(i)]);
    return v;
}

// Where the deflate stream begins after a header with optional fields; 0 when it is cut short.
std::size_t DeflateStart(std::string_view p) {
    const auto flags = static_cast<unsigned char>(p[3]);
    std::size_t at = kHeader;
    if (flags & kFlagExtra) {
        if (at + 2 > p.size()) return 0;
        at += 2 + (static_cast<unsigned char>(p[at]) | std::size_t(static_cast<unsigned char>(p[at + 1])) << 8);
    }
    for (const unsigned char flag : {kFlagName, kFlagComment})
        if (flags & flag) {
            const std::size_t end = at < p.size() ? p.find('\0', at) : std::string_view::npos;
            if (end == std::string_view::npos) return 0;
            at = end + 1;
        }
    if (flags & kFlagHeaderCrc) at += 2;
    return at <= p.size() ? at : 0;
}

}  // namespace

std::string PackText(std::string_view text) {
    int length = 0;
    unsigned char* zlib = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                                             static_cast<int>(text.size()), &length, kQuality);
    std::string out = {'\x1f', '\x8b', '\x08', '\0', '\0', '\0', '\0', '\0', '\0', '\xff'};  // deflate, no name, any OS
    if (zlib && std::size_t(length) > kZlibHeader + kZlibTrailer)
        out.append(reinterpret_cast<const char*>(zlib) + kZlibHeader, std::size_t(length) - kZlibHeader - kZlibTrailer);
    else
        out.append("\x03\x00", 2);  // nothing to pack: one empty last block
    std::free(zlib);
    PutLittle32(out, Crc32(text));
    PutLittle32(out, static_cast<std::uint32_t>(text.size()));
    return out;
}

bool LooksPacked(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\x1f' && bytes[1] == '\x8b'; }

bool UnpackText(std::string_view packed, std::size_t maxSize, std::string& text, std::string& why) {
    if (!LooksPacked(packed) || packed.size() < kHeader + kTrailer || packed[2] != '\x08')
        return why = "not a gzip file", false;
    const std::size_t start = DeflateStart(packed.substr(0, packed.size() - kTrailer));
    if (start == 0) return why = "damaged (its header is cut short)", false;
    const std::uint32_t crc = Little32(packed.substr(packed.size() - 8));
    const std::uint32_t size = Little32(packed.substr(packed.size() - 4));
    // Deflate packs at most 1032 to 1: a length past that is no length this member could hold.
    if (size > (packed.size() - start) * kMostPacked + kHeader) return why = "damaged (cut, or its length is wrong)", false;
    if (size > maxSize) return why = "larger than " + std::to_string(maxSize) + " bytes unpacked", false;
    // One byte of room past the length it says: a stream that holds more is refused, not cut.
    text.assign(std::size_t(size) + 1, '\0');
    // The trailer stays behind the deflate stream: the decoder looks a few bytes ahead of the
    // last code it reads, and would take the stream's end for a cut without them.
    const std::string_view body = packed.substr(start);
    const int got = stbi_zlib_decode_noheader_buffer(text.data(), static_cast<int>(text.size()), body.data(),
                                                     static_cast<int>(body.size()));
    text.resize(size);
    if (got != static_cast<int>(size) || Crc32(text) != crc) {
        text.clear();
        return why = "damaged (it does not unpack to what its checksum says)", false;
    }
    return true;
}

}  // namespace ember
