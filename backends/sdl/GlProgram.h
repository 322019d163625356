#pragma once
// A linked GLSL program built from vertex and fragment sources. Sources start after the
// version line: kGlslVersion is prepended, and it is the only line an OpenGL ES 3.0 build
// would change ("#version 300 es" plus a default float precision).
#include <string>

namespace ls {

inline constexpr const char* kGlslVersion = "#version 330 core\n";

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; on failure returns false with the compiler log in error. defines
    // (lines like "#define LIT 1") go right after the version line.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = "");
    unsigned id() const { return id_; }
    // Uniform location, -1 when the program has none of that name (optimised away).
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned id_ = 0;
};

} // namespace ls
