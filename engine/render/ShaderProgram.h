#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Gl.h"

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

// A linked GL program with its uniform locations looked up once by name.
class ShaderProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log on failure.
  ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Forgets the GL name without deleting it (its context is gone).
  void Abandon() { program_ = 0; }
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* name);
  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, Vector3 value) { glUniform3f(Location(name), value.x, value.y, value.z); }
  void Set(const char* name, Color value) { glUniform4f(Location(name), value.r, value.g, value.b, value.a); }
  void Set(const char* name, const Matrix4x4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m.data());
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
