#pragma once
// Shader programs from one GLSL body for both desktop OpenGL 3.3 core and OpenGL ES 3.0:
// the version line and precision qualifiers are prepended for the context at hand.
// Internal to the renderer; handles are GLuint values.
#include <cstdint>
#include <string>

namespace engine::render::gl {

std::string shader_source(const char* body, bool gles, bool fragment);
// 0 on failure, with the program's name and the compiler's log in `error`.
uint32_t build_program(const char* name, const char* vertex_body, const char* fragment_body, bool gles,
                       std::string& error);
void delete_program(uint32_t program);
// Lets the driver free what its shader compiler holds (its built-in function library can
// be several megabytes) when a program was built since the last call; a later build
// loads it again. Called once a frame, after a frame's programs are built.
void release_compiler_if_used();

}  // namespace engine::render::gl
