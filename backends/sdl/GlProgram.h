#pragma once
// A linked GLSL program built from vertex and fragment sources. Sources start after the
// version line: kGlslVersion is prepended, and it is the only line an OpenGL ES 3.0 build
// would change ("#version 300 es" plus a default float precision).
#include <functional>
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
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error, const std::string& defines = "");
    unsigned id() const { return id_; }
    // Uniform location, -1 when the program has none of that name (optimised away).
    int uniform(const char* name) const;
    void use() const;
    // The program was made current at least once.
    bool used() const { return used_; }

    // Every program built in the current GL context and still alive, in the order they were
    // built (the renderer warms them all up before the first frame that needs them).
    static void forEachInContext(const std::function<void(GlProgram&)>& f);

private:
    void enlist();
    void delist();
    unsigned id_ = 0;
    void* context_ = nullptr; // the GL context it was built in
    mutable bool used_ = false;
};

} // namespace ls
