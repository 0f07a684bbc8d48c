/*
 * Turns shared GLSL bodies into linked GL programs and reports failures as text. build_program
 * expands each body through shader_source, compiles the vertex stage, then the fragment stage,
 * links them, and deletes the GL objects it made on every failing path. The file-wide flag
 * g_compiler_used connects it to release_compiler_if_used, which does nothing unless a build was
 * tried since its last release. The GL calls need a current context.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::render::gl {
namespace {

bool g_compiler_used = false;

// GL counts the terminating zero in the length. The buffer has at least one zeroed char, so an
// object without a log gives an empty string.
std::string info_log(GLuint object, bool program) {
  GLint len = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, len, nullptr, text.data());
  else
    glGetShaderInfoLog(object, len, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum type, const std::string& source, const char* name, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is read before the delete.
    error = std::string("shader '") + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            ") does not compile: " + info_log(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// The version directive has to come before any other code, so bodies must not carry their own. ES
// fragment shaders have no default float precision, hence the extra line there.
std::string shader_source(const char* body, bool gles, bool fragment) {
  std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
  if (gles) s += fragment ? "precision highp float;\nprecision mediump sampler2D;\n" : "precision highp float;\n";
  s += body;
  return s;
}

uint32_t build_program(const char* name, const char* vertex_body, const char* fragment_body, bool gles,
                       std::string& error) {
  // Set before compiling, so a failed build also leads to a release.
  g_compiler_used = true;
  GLuint vs = compile(GL_VERTEX_SHADER, shader_source(vertex_body, gles, false), name, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, shader_source(fragment_body, gles, true), name, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader that is still attached is only marked for deletion; GL frees it together with the
  // program, so the linked program stays usable.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string("shader '") + name + "' does not link: " + info_log(p, true);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void delete_program(uint32_t program) {
  if (program) glDeleteProgram(program);
}

void release_compiler_if_used() {
  if (!g_compiler_used) return;
  g_compiler_used = false;
  glReleaseShaderCompiler();
}

}  // namespace engine::render::gl
