/*
 * Builds and holds the GLSL program that textured, tinted quads are drawn with. Create compiles
 * both shaders, fixes the attribute slots, links, then looks up the transform uniform and points
 * the sampler at texture unit 0. A failing stage leaves its log in the caller's string, deletes
 * what was made and returns false. Use must come before SetTransform, because glUniform4f writes
 * to whichever program is current.
 */
#include "platform/render/gl/gl_program.h"

#include <GLES2/gl2.h>

namespace ember {

namespace {

// GLSL ES 1.00: what every GL ES 2 device and WebGL 1 browser compiles.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// Texture coordinates want high precision where the GPU has it: at medium precision a texel
// of a 2048-pixel atlas is at the edge of what the fraction can tell apart.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log, so one byte is kept at
    // least. Returning c_str() then cuts the string at that zero.
    std::string log(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, since it goes with the shader.
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlSpriteProgram::Create(std::string& error) {
    Destroy();
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // The fragment shader is tried only after the vertex shader compiled, so `error` keeps the log
    // of the first failure.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Slot bindings take effect at link time, so they must stay above glLinkProgram.
    glBindAttribLocation(program_, kAttribPosition, "a_position");
    glBindAttribLocation(program_, kAttribTexCoord, "a_texCoord");
    glBindAttribLocation(program_, kAttribColor, "a_color");
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("sprite shader does not link: ") + log;
        Destroy();
        return false;
    }
    transform_ = glGetUniformLocation(program_, "u_transform");
    // glUniform1i also writes to the current program, so it is made current first.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    return true;
}

void GlSpriteProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    // The zero lets Destroy run again harmlessly, as it does from Create and the destructor.
    program_ = 0;
}

void GlSpriteProgram::Use() const {
    glUseProgram(program_);
}

void GlSpriteProgram::SetTransform(float scaleX, float scaleY, float offsetX, float offsetY) const {
    glUniform4f(transform_, scaleX, scaleY, offsetX, offsetY);
}

}  // namespace ember
