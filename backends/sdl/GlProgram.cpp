/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program by id,
 * where 0 means none. build() can be repeated on one object: the old program is deleted only after
 * the new one has linked, so a failed build leaves it usable. Moving hands the id over, so it is
 * deleted once. The GL context must be current for all of this, including the destruction of a
 * built program.
 */
#include "sdl/GlProgram.h"

#include <epoxy/gl.h>

#include <utility>
#include <vector>

namespace ls {
namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the final zero. Keeping at least one zeroed byte makes an empty log an
    // empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, with the log in error and the shader already deleted.
GLuint compile(GLenum type, const char* source, const std::string& defines, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* parts[3] = {kGlslVersion, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
                      const std::string& defines) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion, so they live on until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void GlProgram::use() const { glUseProgram(id_); }

} // namespace ls
