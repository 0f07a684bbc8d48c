#pragma once
// Draws a mesh with a material at its object's transform.
#include "engine/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;
  // False for what nothing stands below, such as the ground: it only receives the sun's
  // shadows, and leaving it out of the shadow map spares the largest caster of all.
  bool cast_shadows = true;

  // The mesh's bounds moved into world space (an axis-aligned box around the moved box).
  Bounds world_bounds() const;

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<MeshRenderer>& r);
};

}  // namespace engine::render
