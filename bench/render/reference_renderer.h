#pragma once
// The yardstick for the renderer: the same boxes drawn with plain OpenGL in one instanced
// call (static instance data, one program, no engine), lit and fogged like ours.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace bench {

struct ReferenceBox {
  engine::Mat4 model;
  engine::Color color;
};

class ReferenceRenderer {
 public:
  ReferenceRenderer() = default;
  ~ReferenceRenderer();
  ReferenceRenderer(const ReferenceRenderer&) = delete;
  ReferenceRenderer& operator=(const ReferenceRenderer&) = delete;

  // Needs a current OpenGL 3.3 core context.
  bool init(const std::vector<ReferenceBox>& boxes, std::string& error);
  void draw(const engine::Mat4& view_proj, const engine::Vec3& eye, int width, int height, engine::Color clear);

 private:
  uint32_t program_ = 0, vao_ = 0, vertex_buffer_ = 0, index_buffer_ = 0, instance_buffer_ = 0;
  int u_view_proj_ = -1, u_eye_ = -1;
  int index_count_ = 0, instance_count_ = 0;
};

}  // namespace bench
