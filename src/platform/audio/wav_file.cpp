/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples as 16-bit
 * integers, and writes it to disk in one go. The sizes in the header come from the sample count,
 * so they are known before any sample is converted.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace ember {

namespace {

// WAV is little-endian whatever the machine.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44 and goes out as 44 AC.
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// Copies exactly four characters, without the terminating zero.
void Put(std::vector<char>& out, const char* text) { out.insert(out.end(), text, text + 4); }

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels) {
    auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);  // size of the format block
    Put(out, 1, 2);   // integer PCM
    Put(out, std::uint32_t(channels), 2);
    Put(out, kSampleRate, 4);
    Put(out, std::uint32_t(kSampleRate * channels * 2), 4);  // bytes per second
    Put(out, std::uint32_t(channels * 2), 2);                // bytes per frame
    Put(out, 16, 2);                                         // bits per sample
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping comes first because 1.5 would scale to about 49150, beyond the 32767 that 16
        // bits hold.
        auto value = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, std::uint16_t(value), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file);
}

}  // namespace ember
