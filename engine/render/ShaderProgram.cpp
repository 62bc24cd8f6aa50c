/*
 * Builds GL programs from pairs of GLSL sources and sends uniforms to them. Build puts the same
 * defines into both stages, compiles and links them, and makes an object only once the link
 * succeeds; Token keeps outside code from wrapping an unchecked program. Setters find their
 * uniform through a cache of locations by name, and glUniform calls write to the program in use,
 * so Use must come before Set.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "engine/core/Debug.h"

namespace engine {

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null; an object without a log reports 0, and the one
    // spare character is then stripped to leave an empty string.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// The source with the defines after its first line (the #version line must come first).
std::string WithDefines(const char* source, const std::string& defines) {
    const std::string_view text(source);
    if (defines.empty()) return std::string(text);
    const std::size_t lineEnd = text.find('\n');
    // A source of one line has no newline to split at, so one is added to end #version first.
    if (lineEnd == std::string_view::npos) return std::string(text) + "\n" + defines + "\n";
    const std::string_view head = text.substr(0, lineEnd + 1);
    const std::string_view rest = text.substr(lineEnd + 1);
    return std::string(head) + defines + (defines.back() == '\n' ? "" : "\n") + std::string(rest);
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& text) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Debug::LogError("Shader {} ({} stage) does not compile: {}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertex,
                                                    const char* fragment,
                                                    const std::string& defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, WithDefines(vertex, defines));
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, WithDefines(fragment, defines));
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("Shader {} does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::make_unique<ShaderProgram>(Token{}, program);
}

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

GLint ShaderProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    GLint location = glGetUniformLocation(_program, name);
    // A name the program lacks gives -1, which is cached too. glUniform ignores -1, so setting a
    // uniform that a variant has compiled out does nothing.
    _locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, const Matrix4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
}

}  // namespace engine
