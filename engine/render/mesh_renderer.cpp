/*
 * Lists a mesh in its world's RenderScene while enabled; the scene keeps a raw pointer, so
 * on_disable has to take it out again.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/render/render_scene.h"
#include "engine/world.h"

namespace engine::render {

void MeshRenderer::on_enable() { world().service<RenderScene>().add(this); }
void MeshRenderer::on_disable() { world().service<RenderScene>().remove(this); }

Bounds MeshRenderer::world_bounds() const {
  const Mat4& m = transform().local_to_world();
  if (!mesh) return {Vec3(m[3]), Vec3(0.0f)};
  const Bounds& b = mesh->bounds();
  Bounds out;
  out.center = Vec3(m * Vec4(b.center, 1.0f));
  // Summing absolute contributions of the three axes covers any rotation: a unit cube turned 45
  // degrees about y gets 0.707 * 0.5 * 2 = 0.707 along x.
  for (int axis = 0; axis < 3; ++axis)
    out.extents[axis] = std::abs(m[0][axis]) * b.extents.x + std::abs(m[1][axis]) * b.extents.y +
                        std::abs(m[2][axis]) * b.extents.z;
  return out;
}

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
  r.name("MeshRenderer");
  r.field("cast_shadows", &MeshRenderer::cast_shadows);
}

}  // namespace engine::render
