/*
 * Stores the points of a line and lists the component with the world's RenderScene while it is
 * enabled. Reads and writes by index are bounds-checked, and world_position() converts a point
 * only when the points are local.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/render_scene.h"
#include "engine/world.h"

namespace engine::render {

// A negative count clears the line; growing keeps the existing points and adds new ones at the
// origin.
void LineRenderer::set_position_count(int n) { positions.resize(static_cast<size_t>(std::max(0, n)), Vec3(0.0f)); }

void LineRenderer::set_position(int index, const Vec3& p) {
  if (index < 0 || index >= position_count()) {
    log_debug("LineRenderer on '", game_object().name(), "': position index ", index, " out of range");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
  if (index < 0 || index >= position_count()) return Vec3(0.0f);
  return positions[static_cast<size_t>(index)];
}

Vec3 LineRenderer::world_position(int index) const {
  Vec3 p = position(index);
  // The w of 1 makes the matrix apply the object's translation as well as its rotation and scale.
  return use_world_space ? p : Vec3(transform().local_to_world() * Vec4(p, 1.0f));
}

void LineRenderer::on_enable() { world().service<RenderScene>().add(this); }
void LineRenderer::on_disable() { world().service<RenderScene>().remove(this); }

void LineRenderer::reflect(Reflect<LineRenderer>& r) {
  r.name("LineRenderer");
  r.field("startWidth", &LineRenderer::start_width);
  r.field("endWidth", &LineRenderer::end_width);
  r.field("startColor", &LineRenderer::start_color);
  r.field("endColor", &LineRenderer::end_color);
  r.field("useWorldSpace", &LineRenderer::use_world_space);
  // Goes through the setter so that a negative value is clamped and the points are resized.
  r.property<int>(
      "positionCount", [](LineRenderer& l) { return l.position_count(); },
      [](LineRenderer& l, int n) { l.set_position_count(n); });
}

}  // namespace engine::render
