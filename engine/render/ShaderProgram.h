#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

// A linked GLSL program with its uniform locations looked up once.
class ShaderProgram {
    struct Token {};

public:
    // Compiles and links; a failure logs the shader's name with the driver's message and
    // returns null. `defines` ("#define NAME VALUE" lines) go right after each stage's
    // #version line, for sources that are compiled in several variants.
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertex,
                                                const char* fragment,
                                                const std::string& defines = {});
    ShaderProgram(Token, GLuint program) : _program(program) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Location(const char* name);

    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) {
        glUniform4f(Location(name), v.x, v.y, v.z, v.w);
    }
    void Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine
