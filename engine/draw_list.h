#pragma once
// What the interface hands the renderer each frame: 2D triangles in window pixels
// (origin bottom-left), grouped into commands by texture and clip rectangle. The
// retained interface and the immediate-mode GUI both write into it; the renderer draws
// it over the 3D scene in order; the headless backend ignores it.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {
class World;
}

namespace engine::ui {

struct Vertex {
  Vec2 position;  // window pixels
  Vec2 uv;        // 0..1, v up
  uint32_t rgba;  // 0xAABBGGRR, straight alpha
};

struct DrawCommand {
  TexturePtr texture;  // null: untextured (white)
  Rect clip;           // window pixels; width <= 0 means no clipping
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

class DrawList {
 public:
  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Appends a quad; corners are given bottom-left, bottom-right, top-right, top-left.
  void add_quad(const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba, const TexturePtr& texture, const Rect& clip);
  void add_rect(const Rect& r, Color c, const TexturePtr& texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1),
                const Rect& clip = Rect());
  // Counts `index_count` indices into the current command, starting a new one when the
  // texture or clip changes; returns the index the next vertex will have.
  uint32_t begin_geometry(uint32_t index_count, const TexturePtr& texture, const Rect& clip);

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand> commands;
};

uint32_t pack_rgba(Color c);

// The frame's interface geometry, a world service. The interface systems fill `canvas`
// during the render phase (before the renderer, order < 100) and the immediate-mode GUI
// pass fills `gui`; the renderer draws `canvas` over the 3D scene and `gui` at the end of
// the frame. `drawing` is set by a renderer: without one, producers skip building
// geometry (layout and hit-testing still run).
class FrameOverlay {
 public:
  explicit FrameOverlay(World&) {}
  DrawList canvas;
  DrawList gui;
  bool drawing = false;
};

}  // namespace engine::ui
