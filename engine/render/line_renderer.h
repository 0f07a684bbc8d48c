#pragma once
// A polyline drawn as a camera-facing ribbon, its width and colour blended from start to end.
// Points are in world space, or in the object's local space when use_world_space is off.
#include <vector>

#include "engine/behaviour.h"
#include "engine/render/material.h"

namespace engine::render {

class LineRenderer : public Behaviour {
 public:
  std::vector<Vec3> positions;
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::white();
  Color end_color = Color::white();
  bool use_world_space = true;
  MaterialPtr material;  // optional: its texture runs along the line (u = 0 at the start, 1 at the end)

  int position_count() const { return static_cast<int>(positions.size()); }
  void set_position_count(int n);
  void set_position(int index, const Vec3& p);  // out-of-range indices are ignored
  Vec3 position(int index) const;
  // The i-th point in world space.
  Vec3 world_position(int index) const;

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<LineRenderer>& r);
};

}  // namespace engine::render
