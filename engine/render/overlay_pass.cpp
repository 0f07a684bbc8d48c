/*
 * Draws a list of interface triangles over what is already in the framebuffer. init() builds two
 * program variants and one vertex array; draw() sets its GL state, uploads the lists, checks the
 * commands and copies their clip rectangles onto the vertices they index, then issues merged
 * draws. The clip test runs in the fragment shader, which is why commands with different clips can
 * share a draw call. draw() relies on a successful init().
 */
#include "engine/render/overlay_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/draw_list.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/scene_pass.h"

namespace engine::render {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_clip;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_clip;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_clip = a_clip;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_clip;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  if (gl_FragCoord.x < v_clip.x || gl_FragCoord.y < v_clip.y || gl_FragCoord.x >= v_clip.z || gl_FragCoord.y >= v_clip.w)
    discard;
#ifdef TEXTURED
  o_color = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * v_color;
#else
  o_color = v_color;
#endif
}
)";

void upload(GLenum target, uint32_t buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(target, buffer);
  // Doubling limits how often the size changes: a capacity of 1000 grows to 2000 for 1200 bytes.
  // The storage is replaced on each call, so a draw still using the old contents need not be
  // waited for.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

OverlayPass::~OverlayPass() {
  gl::delete_program(program_[0]);
  gl::delete_program(program_[1]);
  if (vertex_buffer_) glDeleteBuffers(1, &vertex_buffer_);
  if (clip_buffer_) glDeleteBuffers(1, &clip_buffer_);
  if (index_buffer_) glDeleteBuffers(1, &index_buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OverlayPass::init(bool gles, std::string& error) {
  // The define has to precede the shader text so that its #ifdef takes the texture branch.
  const std::string textured = std::string("#define TEXTURED 1\n") + kFragment;
  program_[0] = gl::build_program("interface overlay", kVertex, kFragment, gles, error);
  if (!program_[0]) return false;
  program_[1] = gl::build_program("textured interface overlay", kVertex, textured.c_str(), gles, error);
  if (!program_[1]) return false;
  for (int i = 0; i < 2; ++i) {
    u_screen_[i] = glGetUniformLocation(program_[i], "u_screen");
    u_texture_[i] = glGetUniformLocation(program_[i], "u_texture");
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  glGenBuffers(1, &clip_buffer_);
  glBindVertexArray(vao_);
  // Clips have a buffer of their own because draw() derives them, while the other attributes are
  // uploaded straight from the list. An attribute pointer captures the buffer bound at that
  // moment, so the order of binds matters.
  glBindBuffer(GL_ARRAY_BUFFER, clip_buffer_);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  const GLsizei stride = sizeof(ui::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, rgba)));
  glBindVertexArray(0);
  return true;
}

void OverlayPass::draw(const ui::DrawList& list, int width, int height, GpuCache& cache, PassStats& stats) {
  if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha is accumulated separately: half-transparent over opaque gives 0.5 + 0.5 = 1, where the
  // colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < 2; ++i) {
    glUseProgram(program_[i]);
    glUniform2f(u_screen_[i], static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
    glUniform1i(u_texture_[i], 0);
  }
  // Matches the program the loop above left bound.
  int program = 1;
  glActiveTexture(GL_TEXTURE0);
  // The index buffer binding is stored in the vertex array, so this bind has to come before the
  // index upload.
  glBindVertexArray(vao_);
  upload(GL_ARRAY_BUFFER, vertex_buffer_, vertex_capacity_, list.vertices.data(),
         list.vertices.size() * sizeof(ui::Vertex));
  upload(GL_ELEMENT_ARRAY_BUFFER, index_buffer_, index_capacity_, list.indices.data(),
         list.indices.size() * sizeof(uint32_t));

  const uint32_t vertex_count = static_cast<uint32_t>(list.vertices.size());
  const size_t index_total = list.indices.size();
  // Commands come from other modules: ranges past the lists and indices past the vertices
  // are never drawn.
  const size_t n = list.commands.size();
  drawable_.assign(n, 0);
  clips_.assign(vertex_count, Vec4(0.0f));  // unreferenced vertices show nothing
  for (size_t c = 0; c < n; ++c) {
    const ui::DrawCommand& cmd = list.commands[c];
    // The sum is taken in size_t so that a large first_index cannot wrap round and pass the range
    // check.
    if (cmd.index_count == 0 || size_t(cmd.first_index) + cmd.index_count > index_total) continue;
    Vec4 clip(-1e9f, -1e9f, 1e9f, 1e9f);
    // A width of 0 or less means no clipping; a positive width without a height becomes an empty
    // rectangle that discards all its pixels.
    if (cmd.clip.width > 0.0f)
      clip = cmd.clip.height > 0.0f ? Vec4(cmd.clip.x, cmd.clip.y, cmd.clip.x_max(), cmd.clip.y_max()) : Vec4(0.0f);
    // One bad index rejects the whole command. Where commands share a vertex, the later clip wins.
    bool ok = true;
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; ++i)
      if (list.indices[i] < vertex_count)
        clips_[list.indices[i]] = clip;
      else
        ok = false;
    drawable_[c] = ok;
  }
  upload(GL_ARRAY_BUFFER, clip_buffer_, clip_capacity_, clips_.data(), clips_.size() * sizeof(Vec4));

  uint32_t bound = 0;
  for (size_t c = 0; c < n;) {
    const ui::DrawCommand& cmd = list.commands[c];
    if (!drawable_[c]) {
      ++c;
      continue;
    }
    // Following commands with the same texture and adjoining indices join this draw.
    uint32_t count = cmd.index_count;
    size_t next = c + 1;
    // Indices must continue without a gap: commands covering 0-5 and 6-17 become one draw of 18,
    // and a rejected command ends the run.
    while (next < n && drawable_[next] && list.commands[next].texture == cmd.texture &&
           list.commands[next].first_index == cmd.first_index + count) {
      count += list.commands[next].index_count;
      ++next;
    }
    const int wanted = cmd.texture ? 1 : 0;
    if (wanted != program) glUseProgram(program_[program = wanted]);
    if (wanted) {
      uint32_t tex = cache.texture(cmd.texture);
      if (tex != bound) glBindTexture(GL_TEXTURE_2D, bound = tex);
    }
    // The range promises indices up to vertex_count - 1, which the check above has ensured.
    glDrawRangeElements(GL_TRIANGLES, 0, vertex_count - 1, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(size_t(cmd.first_index) * sizeof(uint32_t)));
    ++stats.draw_calls;
    c = next;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::render
