/*
 * Builds batched quads: a rectangle becomes corners and a packed colour, and each visible quad
 * reserves its indices through begin_geometry before appending its vertices and indices.
 */
#include "engine/draw_list.h"

#include <algorithm>

namespace engine::ui {

uint32_t pack_rgba(Color c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbour's byte; adding
  // 0.5 rounds to nearest, so 0.5 becomes 128.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

uint32_t DrawList::begin_geometry(uint32_t index_count, const TexturePtr& texture, const Rect& clip) {
  // Only the last command can grow, since its indices must stay contiguous: textures A, B, A give
  // three commands.
  if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip))
    commands.push_back({texture, clip, static_cast<uint32_t>(indices.size()), 0});
  // Counted before the indices exist, so the caller must append exactly this many before the next
  // call.
  commands.back().index_count += index_count;
  return static_cast<uint32_t>(vertices.size());
}

void DrawList::add_quad(const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba, const TexturePtr& texture,
                        const Rect& clip) {
  // Fully transparent: blending it changes no pixel, and a software rasteriser would
  // still shade every one it covers (faded-out overlays are often full-screen).
  if ((rgba >> 24) == 0) return;
  uint32_t base = begin_geometry(6, texture, clip);
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], rgba});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void DrawList::add_rect(const Rect& r, Color c, const TexturePtr& texture, const Rect& uv, const Rect& clip) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x_max(), r.y}, {r.x_max(), r.y_max()}, {r.x, r.y_max()}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x_max(), uv.y}, {uv.x_max(), uv.y_max()}, {uv.x, uv.y_max()}};
  add_quad(corners, uvs, pack_rgba(c), texture, clip);
}

}  // namespace engine::ui
