/*
 * Hands the pooled markers out to enemy soldiers afresh each frame. late_update walks the roster,
 * filters it, and lets place decide between a spot over the head and an arrow on the inset frame.
 * Pool entries left over are hidden, so the pool's size caps how many soldiers are marked.
 */
#include "hud/navigation_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_roster.h"

namespace {
constexpr int kPlayerSide = 1;  // the brains' faction of the player's companions
constexpr float kDegrees = 57.2957795f;
}  // namespace

// In a 1920 by 1080 area with margin 56, a point in front at viewport (1.5, 0.5) lies at (2880,
// 540). Its direction from the centre is (1920, 0), which is scaled to the half width 904, so the
// arrow sits at (1864, 540) with angle -90, pointing right. A point on the screen but within the
// margin also counts as out of view.
NavigationMarkers::Placement NavigationMarkers::place(engine::Vec3 viewport, engine::Vec3 local, engine::Vec2 size,
                                                      float margin) {
  Placement p;
  const engine::Vec2 lo(margin), hi = size - engine::Vec2(margin);
  const engine::Vec2 at(viewport.x * size.x, viewport.y * size.y);
  if (viewport.z > 0 && at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) {
    p.position = at;
    p.on_screen = true;
    return p;
  }
  // Out of view: from the centre along the soldier's direction on the screen's plane, to
  // where that line leaves the inset frame. Straight behind reads as below.
  engine::Vec2 dir(local.x, local.y);
  // In front of the camera the projected point gives the direction. Behind it a perspective
  // projection is mirrored, so the camera-space offset is used.
  if (viewport.z > 0) dir = at - size * 0.5f;
  if (std::abs(dir.x) < 1e-4f && std::abs(dir.y) < 1e-4f) dir = {0, -1};
  const engine::Vec2 half = (hi - lo) * 0.5f;
  // The smaller factor belongs to the border reached first. The huge value stands for an axis the
  // line never crosses and avoids dividing by zero; the fallback above ensures that one component
  // is large enough.
  const float sx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
  const float sy = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
  p.position = size * 0.5f + dir * std::min(sx, sy);
  p.angle = std::atan2(-dir.x, dir.y) * kDegrees;
  return p;
}

void NavigationMarkers::start() {
  if (!roster) roster = fps::SoldierRoster::find(world());
}

void NavigationMarkers::late_update() {
  int used = 0;
  in_view = out_of_view = 0;
  const engine::render::Camera* cam = camera.get();
  const fps::SoldierRoster* r = roster.get();
  const engine::ui::RectTransform* box = area.get();
  if (cam && cam->game_object().active_in_hierarchy() && r && box) {
    const engine::Vec2 size = box->size();
    const engine::Vec3 eye = cam->transform().position();
    const engine::Quat to_local = engine::math::inverse(cam->transform().rotation());
    for (const engine::Ref<fps::SoldierBrain>& ref : r->brains) {
      // When the pool runs out, roster order decides who is marked, not distance.
      if (used >= static_cast<int>(markers.size())) break;
      const fps::SoldierBrain* brain = ref.get();
      // A fallen soldier's health disables his brain.
      if (!brain || !brain->is_active_and_enabled() || brain->factionNum == kPlayerSide) continue;
      const engine::Vec3 head = brain->transform().position() + engine::Vec3(0, head_height, 0);
      if (range > 0 && glm::distance(head, eye) > range) continue;
      engine::GameObject* marker = markers[static_cast<size_t>(used)].get();
      if (!marker) continue;
      ++used;
      const Placement p = place(cam->world_to_viewport_point(head), engine::math::rotate(to_local, head - eye), size,
                                edge_margin);
      p.on_screen ? ++in_view : ++out_of_view;
      if (auto* rt = marker->get<engine::ui::RectTransform>()) rt->anchored_position = p.position;
      // The same marker may have been an arrow for another soldier last frame, so its rotation is
      // reset to 0 when it is in view.
      marker->transform().set_local_rotation(engine::math::angle_axis(p.on_screen ? 0.0f : p.angle, engine::Vec3(0, 0, 1)));
      if (auto* image = marker->get<engine::ui::Image>()) {
        const engine::SpritePtr& wanted = p.on_screen ? in_view_sprite : edge_sprite;
        if (image->sprite != wanted) image->sprite = wanted;
        image->color = color;
      }
      // Shown only after it has been placed and coloured.
      if (!marker->active_self()) marker->set_active(true);
    }
  }
  // Also reached without a camera, roster or area; used is then 0 and the whole pool is hidden.
  hide_from(used);
}

// No late_update follows while this is disabled, so the markers have to be hidden here.
void NavigationMarkers::on_disable() {
  hide_from(0);
  in_view = out_of_view = 0;
}

void NavigationMarkers::hide_from(int first) {
  for (int i = first; i < static_cast<int>(markers.size()); ++i)
    if (engine::GameObject* m = markers[static_cast<size_t>(i)].get(); m && m->active_self()) m->set_active(false);
}

void NavigationMarkers::reflect(engine::Reflect<NavigationMarkers>& r) {
  r.name("NavigationMarkers");
  r.field("camera", &NavigationMarkers::camera);
  r.field("roster", &NavigationMarkers::roster);
  r.field("area", &NavigationMarkers::area);
  r.field("markers", &NavigationMarkers::markers);
  r.field("range", &NavigationMarkers::range);
  r.field("head_height", &NavigationMarkers::head_height);
  r.field("edge_margin", &NavigationMarkers::edge_margin);
  r.field("color", &NavigationMarkers::color);
  r.field("in_view", &NavigationMarkers::in_view);
  r.field("out_of_view", &NavigationMarkers::out_of_view);
}
