// Renders every sound of data/sounds into WAV files and prints their levels, so that a designer
// can listen to them and keep them balanced: effects peak a few dB under full scale, the music
// sits under the effects.
//
//   render_sounds [SOUND_FOLDER [OUT_FOLDER]]   (defaults: data/sounds, /tmp/emberwood-sounds)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/clip_library.h"
#include "platform/audio/levels.h"
#include "platform/audio/wav_file.h"

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : "data/sounds";
    std::string out = argc > 2 ? argv[2] : "/tmp/emberwood-sounds";
    std::filesystem::create_directories(out);

    ember::ClipLibrary library;
    auto began = std::chrono::steady_clock::now();
    std::vector<std::string> problems = library.LoadFolder(folder);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());

    std::printf("%-22s %7s %8s %8s %10s  %s\n", "sound", "seconds", "peak dB", "rms dB", "loudest dB", "loop");
    double audio = 0;
    for (const std::string& name : library.Names()) {
        auto clip = library.Find(name);
        ember::Levels levels = ember::MeasureLevels(clip->samples);
        audio += clip->Seconds();
        std::printf("%-22s %7.2f %8.1f %8.1f %10.1f  %s\n", name.c_str(), clip->Seconds(), levels.PeakDb(),
                    levels.RmsDb(), levels.LoudestDb(), clip->loop ? "loop" : "");
        if (!ember::WriteWav(out + "/" + name + ".wav", *clip)) std::fprintf(stderr, "cannot write %s\n", name.c_str());
    }
    std::printf("rendered %.1f s of sound in %.0f ms into %s\n", audio, ms, out.c_str());
    return problems.empty() ? 0 : 1;
}
