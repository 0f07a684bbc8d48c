/*
 * Draws many coloured boxes with one instanced OpenGL call. Setup compiles the program, uploads
 * one box mesh and packs each box's matrix and colour into a static instance buffer, with the
 * layout recorded in a vertex array. Drawing then only sets state and two uniforms, so later
 * changes to the caller's boxes have no effect. Setup must succeed before the first draw, and the
 * context must be current for setup, drawing and destruction.
 */
#include "bench/render/reference_renderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/mesh_primitives.h"

namespace bench {
namespace {

// The model matrix arrives as four column vectors, one per attribute location. Normals use the
// plain upper 3 x 3 part: a box's normals lie along its own axes, so positive scaling changes only
// their length, and the fragment shader normalizes them.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(model) * a_normal;
  v_color = a_color;
  gl_Position = u_view_proj * world;
}
)";

// Light is 0.38 ambient plus up to 0.9 diffuse. Fog leaves the colour untouched up to distance 30
// and replaces it fully from 150; at 90, f is 0.5, an even mix.
constexpr const char* kFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_eye;
out vec4 o_color;
void main() {
  vec3 to_light = normalize(vec3(0.3, 0.77, -0.55));
  float nl = max(dot(normalize(v_normal), to_light), 0.0);
  vec3 rgb = v_color.rgb * (vec3(0.38) + vec3(0.9) * nl);
  float f = clamp((150.0 - distance(v_world, u_eye)) / 120.0, 0.0, 1.0);
  o_color = vec4(mix(vec3(0.62, 0.70, 0.78), rgb, f), 1.0);
}
)";

}  // namespace

ReferenceRenderer::~ReferenceRenderer() {
  if (program_) glDeleteProgram(program_);
  // Names never generated are still 0, which glDeleteBuffers ignores, so this also works after a
  // failed init.
  GLuint buffers[3] = {vertex_buffer_, index_buffer_, instance_buffer_};
  glDeleteBuffers(3, buffers);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ReferenceRenderer::init(const std::vector<ReferenceBox>& boxes, std::string& error) {
  program_ = engine::render::gl::build_program("reference", kVertex, kFragment, false, error);
  if (!program_) return false;
  u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  u_eye_ = glGetUniformLocation(program_, "u_eye");

  auto box = engine::render::make_box();
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertex_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box->vertices().size() * sizeof(engine::render::MeshVertex)),
               box->vertices().data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(engine::render::MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  // The normal starts 12 bytes in, after the three floats of the position.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glGenBuffers(1, &index_buffer_);
  // The vertex array records this binding, so it must be bound here; draw relies on it for its
  // indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box->indices().size() * 4), box->indices().data(),
               GL_STATIC_DRAW);
  index_count_ = static_cast<int>(box->indices().size());

  std::vector<float> data;
  for (const ReferenceBox& b : boxes) {
    // Each instance is 16 matrix floats, column by column, then 4 colour floats: 20 floats, or the
    // 80-byte stride used below.
    data.insert(data.end(), glm::value_ptr(b.model), glm::value_ptr(b.model) + 16);
    data.insert(data.end(), {b.color.r, b.color.g, b.color.b, b.color.a});
  }
  instance_count_ = static_cast<int>(boxes.size());
  glGenBuffers(1, &instance_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * 4), data.data(), GL_STATIC_DRAW);
  // Locations 3 to 6 take the matrix columns and 7 the colour, at offsets 0, 16, 32, 48 and 64.
  // Divisor 1 advances them once per box instead of once per vertex.
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(3 + a);
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, 80, reinterpret_cast<void*>(size_t(a) * 16));
    glVertexAttribDivisor(3 + a, 1);
  }
  glBindVertexArray(0);
  if (glGetError() != GL_NO_ERROR) {
    error = "OpenGL error while building the reference";
    return false;
  }
  return true;
}

void ReferenceRenderer::draw(const engine::Mat4& view_proj, const engine::Vec3& eye, int width, int height,
                             engine::Color clear) {
  // Sets all the state it depends on, since other drawing in the same context may have changed it.
  // Scissoring must be off and depth writes on before glClear, which obeys both.
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform3f(u_eye_, eye.x, eye.y, eye.z);
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, instance_count_);
  glBindVertexArray(0);
}

}  // namespace bench
