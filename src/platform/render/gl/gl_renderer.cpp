/*
 * Owns the GL objects of the sprite batch and turns a frame's draw list into draw calls. Init
 * comes first: it makes the program, the buffers and texture 0. AddTexture then hands out ids that
 * index both the GL names and the sizes the batch needs. Draw has the batch built, uploads its
 * vertices once, sees that the index buffer is long enough, and issues the world runs, then the
 * interface runs, from those buffers. ReadFrame takes its size from the viewport the last Draw
 * stored.
 */
#include "platform/render/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ember {

namespace {

// 16-bit indices reach 65,536 vertices: four per quad.
constexpr std::uint32_t kNarrowQuadLimit = 65536 / kVerticesPerQuad;

// Looks for the name as a whole word in GL's space-separated list: a match inside a longer
// extension name is passed over and the search goes on one character later.
bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    std::size_t length = std::strlen(name);
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name)) {
        bool starts = p == all || p[-1] == ' ';
        bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// Two triangles per quad over its corners 0 1 2 3 (top-left, clockwise).
template <typename Index>
std::vector<Index> QuadIndices(std::uint32_t quads) {
    std::vector<Index> indices(std::size_t(quads) * kIndicesPerQuad);
    for (std::uint32_t q = 0; q < quads; ++q) {
        // With 16-bit indices the last quad allowed, 16,383, starts at vertex 65,532 and ends at
        // 65,535, the largest value the type holds.
        Index v = Index(q * kVerticesPerQuad);
        Index* i = &indices[std::size_t(q) * kIndicesPerQuad];
        i[0] = v;
        i[1] = Index(v + 1);
        i[2] = Index(v + 2);
        i[3] = v;
        i[4] = Index(v + 2);
        i[5] = Index(v + 3);
    }
    return indices;
}

}  // namespace

// The program is deleted by its own destructor after this body, so the context must stay current
// until the whole object is gone.
GlRenderer::~GlRenderer() {
    for (unsigned name : textures_) glDeleteTextures(1, &name);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool GlRenderer::Init(std::string& error) {
    // Errors left from before are not this setup's (a context lost and given back leaves some).
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!program_.Create(error)) return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    wideIndices_ = HasExtension("GL_OES_element_index_uint");
    Image white{1, 1, {255, 255, 255, 255}};
    // This must be the first texture added: its place in the list is what makes its id 0,
    // kPlainTexture.
    AddTexture(white, TextureFilter::Pixels);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

TextureId GlRenderer::AddTexture(const Image& image, TextureFilter filter) {
    unsigned name = UploadTexture(image, filter);
    // A refused image adds to neither list, so textures_ and sizes_ stay the same length and one
    // id fits both.
    if (!name) return kPlainTexture;
    textures_.push_back(name);
    sizes_.push_back({image.width, image.height});
    return TextureId(textures_.size() - 1);
}

void GlRenderer::Draw(const DrawList& list, const CameraView& camera) {
    batch_.Build(list, camera, sizes_);
    viewport_ = camera.viewport;
    drawCalls_ = 0;
    glViewport(0, 0, GLsizei(viewport_.x), GLsizei(viewport_.y));
    Color bg = list.background;
    // The background's own alpha is ignored: the frame starts opaque.
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // An empty frame is still cleared, and counts no draw calls.
    if (batch_.vertices.empty()) return;

    program_.Use();
    glDisable(GL_DEPTH_TEST);
    // A flipped sprite's corners run the other way round, so culling by winding would drop either
    // the flipped sprites or the others.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is ONE because textures and tints are already multiplied by alpha;
    // GL_SRC_ALPHA would multiply a second time and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    UploadVertices();
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribTexCoord);
    glEnableVertexAttribArray(kAttribColor);
    DrawRuns(batch_.worldRuns, camera.WorldToClip());
    DrawRuns(batch_.interfaceRuns, ScreenToClip(viewport_));
}

void GlRenderer::UploadVertices() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.vertices.size() * sizeof(QuadVertex)),
                 batch_.vertices.data(), GL_STREAM_DRAW);
    std::uint32_t longest = 0;
    for (const auto* runs : {&batch_.worldRuns, &batch_.interfaceRuns})
        for (const QuadRun& r : *runs) longest = std::max(longest, r.quadCount);
    // Wide indices must cover the longest run in one draw. Narrow ones always get the full 16,384
    // quads, and DrawRuns cuts longer runs up.
    ReserveIndices(wideIndices_ ? longest : kNarrowQuadLimit);
    // Bound again here because ReserveIndices returns without binding when the buffer is already
    // long enough.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

// The indices never change: they are written once for as many quads as the longest draw.
void GlRenderer::ReserveIndices(std::uint32_t quads) {
    if (quads <= indexCapacity_) return;
    // Growing by half again keeps a slowly rising count from rewriting the buffer every frame: 100
    // quads reserve 1,024, and 2,000 reserve 3,000. The narrow size is fixed and must not grow.
    if (wideIndices_) quads = std::max<std::uint32_t>(quads + quads / 2, 1024);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (wideIndices_) {
        std::vector<std::uint32_t> indices = QuadIndices<std::uint32_t>(quads);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    } else {
        std::vector<std::uint16_t> indices = QuadIndices<std::uint16_t>(quads);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }
    indexCapacity_ = quads;
}

// Every draw starts its indices at 0: the attributes are pointed at the run's first vertex, so
// that the same index buffer serves every run and the 16-bit limit applies per draw only.
void GlRenderer::PointAttributes(std::uint32_t firstQuad) const {
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads these pointers as byte offsets into it, so
    // vertexBuffer_ must be bound when this runs.
    std::uintptr_t base = std::uintptr_t(firstQuad) * kVerticesPerQuad * sizeof(QuadVertex);
    auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
    GLsizei stride = sizeof(QuadVertex);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, x)));
    // GL_TRUE scales 0..65,535 back to 0..1, and the colour bytes below from 0..255, undoing the
    // batch's UnitShort and UnitByte.
    glVertexAttribPointer(kAttribTexCoord, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(QuadVertex, u)));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, r)));
}

void GlRenderer::DrawRuns(const std::vector<QuadRun>& runs, const ClipTransform& transform) {
    program_.SetTransform(transform.scale.x, transform.scale.y, transform.offset.x, transform.offset.y);
    GLenum indexType = wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    for (const QuadRun& run : runs) {
        // The index needs no check: Build got sizes_, as long as textures_, and skipped ids
        // outside it.
        glBindTexture(GL_TEXTURE_2D, textures_[std::size_t(run.texture)]);
        for (std::uint32_t done = 0; done < run.quadCount;) {
            // A narrow run of 40,000 quads becomes draws of 16,384, 16,384 and 7,232; a wide run
            // fits in one.
            std::uint32_t count = std::min(run.quadCount - done, indexCapacity_);
            PointAttributes(run.firstQuad + done);
            glDrawElements(GL_TRIANGLES, GLsizei(count * kIndicesPerQuad), indexType, nullptr);
            ++drawCalls_;
            done += count;
        }
    }
}

Image GlRenderer::ReadFrame() const {
    Image frame;
    frame.width = int(viewport_.x);
    frame.height = int(viewport_.y);
    std::size_t row = std::size_t(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(frame.height));
    // Rows of four-byte pixels are already multiples of 4, so GL adds no padding and `row` is the
    // exact stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // GL returns the bottom row first and Image wants the top one, so rows are copied in reverse:
    // of three, row 0 comes from row 2.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&frame.rgba[std::size_t(y) * row], &bottomUp[std::size_t(frame.height - 1 - y) * row], row);
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return frame;
}

}  // namespace ember
