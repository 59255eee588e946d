// Frames per second drawing N sprites through the renderer (draw list, cull and sort, batch,
// one upload, a draw per texture run) against a bare batch of the same quads (one prepared
// vertex buffer, one draw call), in the same run, offscreen. Each frame ends with glFinish, so
// that the time includes the GPU's (here Mesa's software rasteriser's) work.
//
// Ends with one line per N:  BENCH render_sprites n=10000 fps=… bare_fps=… ratio=…
// (ratio = bare_fps / fps: how much slower than the bare batch; the target is at most 1.3).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "checked_reporter.h"
#include "platform/device/device.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_renderer.h"

namespace ember {
namespace {

constexpr int kSpriteCounts[] = {1000, 10000, 50000};
constexpr int kCellPixels = 32;  // every sprite covers about 32 × 32 screen pixels
constexpr int kCellsPerSide = 8;

// A test atlas of soft-edged discs in 64 colours: every pixel at the rim is partly transparent,
// so blending does real work.
Image DiscAtlas() {
    Image image;
    image.width = image.height = kCellPixels * kCellsPerSide;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int cell = (y / kCellPixels) * kCellsPerSide + x / kCellPixels;
            float dx = float(x % kCellPixels) - 15.5f, dy = float(y % kCellPixels) - 15.5f;
            float coverage = Clamp(16 - std::sqrt(dx * dx + dy * dy), 0, 1);
            std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(80 + (cell * 37) % 176);
            p[1] = std::uint8_t(80 + (cell * 71) % 176);
            p[2] = std::uint8_t(80 + (cell * 113) % 176);
            p[3] = std::uint8_t(coverage * 220);
        }
    }
    return image;
}

struct Bench {
    std::unique_ptr<Device> device;
    std::unique_ptr<GlRenderer> renderer;
    GlSpriteProgram bareProgram;
    TextureId atlas = kPlainTexture;
    CameraView camera;
};

Bench* TheBench() {
    static Bench* bench = [] {
        auto* b = new Bench;
        DeviceOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.audio = false;
        std::string error;
        std::vector<std::string> warnings;
        b->device = OpenDevice(options, error, warnings);
        if (!b->device) {
            std::fprintf(stderr, "render_sprites needs an offscreen GL ES 2 surface: %s\n", error.c_str());
            std::exit(1);
        }
        b->renderer = std::make_unique<GlRenderer>();
        if (!b->renderer->Init(error) || !b->bareProgram.Create(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        b->atlas = b->renderer->AddTexture(DiscAtlas(), TextureFilter::Pixels);
        b->camera.viewport = b->device->DrawableSize();
        return b;
    }();
    return bench;
}

std::vector<SpriteDraw> Scene(const Bench& b, int count) {
    std::mt19937 rng(1234);
    WorldRect view = b.camera.VisibleRect();
    std::uniform_real_distribution<float> x(view.min.x, view.max.x), y(view.min.y, view.max.y);
    std::uniform_int_distribution<int> cell(0, kCellsPerSide * kCellsPerSide - 1), layer(0, 4);
    float size = kCellPixels / b.camera.PixelsPerUnit();
    std::vector<SpriteDraw> sprites(static_cast<std::size_t>(count));
    for (SpriteDraw& s : sprites) {
        int c = cell(rng);
        s.texture = b.atlas;
        s.region = {(c % kCellsPerSide) * kCellPixels, (c / kCellsPerSide) * kCellPixels, kCellPixels, kCellPixels};
        s.position = {x(rng), y(rng)};
        s.size = {size, size};
        s.flipX = c % 2 == 0;
        s.layer = static_cast<DrawLayer>(layer(rng));
        s.sortY = s.position.y;
    }
    return sprites;
}

// (bare?, N, round) → fps. Google Benchmark calls a function a few times to find how many
// iterations fill its time; the last call, the one it reports, overwrites the trials.
std::map<std::tuple<bool, int, int>, double> gFps;

void Record(benchmark::State& state, bool bare, std::chrono::steady_clock::time_point start) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = double(state.iterations()) / seconds;
    gFps[{bare, int(state.range(0)), int(state.range(1))}] = fps;
    state.counters["fps"] = fps;
}

// The app's frame: fill the draw list, then one renderer call.
void Renderer(benchmark::State& state) {
    Bench& b = *TheBench();
    int n = int(state.range(0));
    std::vector<SpriteDraw> scene = Scene(b, n);
    DrawList list;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        list.Clear();
        list.sprites.insert(list.sprites.end(), scene.begin(), scene.end());
        b.renderer->Draw(list, b.camera);
        glFinish();
    }
    Record(state, false, start);
    state.counters["draws"] = b.renderer->LastDrawCalls();
}

// The same quads, already built and sorted once: one upload and one draw call per frame.
void Bare(benchmark::State& state) {
    Bench& b = *TheBench();
    int n = int(state.range(0));
    DrawList list;
    list.sprites = Scene(b, n);
    b.renderer->Draw(list, b.camera);  // builds the quads we then draw bare
    std::vector<QuadVertex> vertices = b.renderer->LastBatch().vertices;
    std::uint32_t quads = std::uint32_t(vertices.size() / kVerticesPerQuad);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t q = 0; q < quads; ++q)
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    b.bareProgram.Use();
    ClipTransform t = b.camera.WorldToClip();
    b.bareProgram.SetTransform(t.scale.x, t.scale.y, t.offset.x, t.offset.y);
    glBindTexture(GL_TEXTURE_2D, b.renderer->TextureName(b.atlas));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
        GLsizei stride = sizeof(QuadVertex);
        glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(kAttribTexCoord, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    Record(state, true, start);
    glDeleteBuffers(2, buffers);
}

constexpr int kRounds = 3;

double MedianFps(bool bare, int n) {
    std::vector<double> v;
    for (int round = 0; round < kRounds; ++round) v.push_back(gFps[{bare, n, round}]);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
    using namespace ember;
    // Renderer and bare batch take turns for each N, so that a slow spell of the machine
    // falls on both.
    for (int n : kSpriteCounts) {
        for (int round = 0; round < kRounds; ++round) {
            benchmark::RegisterBenchmark("renderer", Renderer)->ArgNames({"n", "round"})->Args({n, round})
                ->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("bare_batch", Bare)->ArgNames({"n", "round"})->Args({n, round})
                ->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CheckedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Bench& b = *TheBench();
    std::printf("GL: %s; %s indices\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                b.renderer->WideIndices() ? "32-bit" : "16-bit");
    for (int n : kSpriteCounts) {
        double fps = MedianFps(false, n), bare = MedianFps(true, n);
        if (fps <= 0 || bare <= 0) continue;
        std::printf("BENCH render_sprites n=%d fps=%.1f bare_fps=%.1f ratio=%.2f\n", n, fps, bare, bare / fps);
    }
    return reporter.ExitCode();
}
