#pragma once
// Draws a frame's interface geometry (engine::ui::DrawList) over the scene: alpha-blended
// triangles in window pixels, origin bottom-left, each command with its texture and clip
// rectangle. Clipping happens per pixel from a per-vertex rectangle, so consecutive
// commands that share a texture but not a clip (text in several panels) are one draw.
// A vertex belongs to the command that indexes it, as DrawList::reserve hands them out.
// Internal to the renderer; needs the GL context current.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine::ui {
class DrawList;
}

namespace engine::render {

class GpuCache;
struct PassStats;

class OverlayPass {
 public:
  OverlayPass() = default;
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  bool init(bool gles, std::string& error);
  void draw(const ui::DrawList& list, int width, int height, GpuCache& cache, PassStats& stats);

 private:
  // [0] for untextured commands (no texture fetch per pixel), [1] textured.
  uint32_t program_[2] = {0, 0};
  int u_screen_[2] = {-1, -1}, u_texture_[2] = {-1, -1};
  uint32_t vao_ = 0, vertex_buffer_ = 0, clip_buffer_ = 0, index_buffer_ = 0;
  size_t vertex_capacity_ = 0, clip_capacity_ = 0, index_capacity_ = 0;
  std::vector<Vec4> clips_;  // per vertex: x0, y0, x1, y1 in window pixels
  std::vector<uint8_t> drawable_;  // per command
};

}  // namespace engine::render
