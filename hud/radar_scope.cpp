/*
 * Each update turns the sweep and then lays the soldiers near the player out on the disc. The
 * roster's brains are walked in order, filtered by being enabled and by range, and each one kept
 * takes the next free dot, so a dot is not tied to one soldier between frames. Dots left over are
 * hidden at the end, which also clears the disc when the avatar or roster is missing.
 */
#include "hud/radar_scope.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_roster.h"

// Projects the offset on the view's right and forward. Facing +x, forward (1, 0), a soldier at
// offset (5, 0) becomes (0, 5): straight up on the disc. A view with no ground direction leaves
// the offset unturned.
engine::Vec2 RadarScope::to_disc(engine::Vec2 offset, engine::Vec2 forward) {
  const float len = std::hypot(forward.x, forward.y);
  if (len <= 1e-6f) return offset;
  const engine::Vec2 f = forward / len;
  // The view's right in the ground plane of a left-handed world (x right, z forward).
  return {offset.x * f.y - offset.y * f.x, offset.x * f.x + offset.y * f.y};
}

void RadarScope::start() {
  if (!roster) roster = fps::SoldierRoster::find(world());
}

void RadarScope::update() {
  if (engine::GameObject* s = sweep.get(); s && sweep_period > 0) {
    // The remainder keeps the angle below a full turn however long the mission runs. With a period
    // of 3, a 0.5 s frame adds 60 degrees.
    sweep_angle_ = std::fmod(sweep_angle_ + 360.0f * world().time().delta_time / sweep_period, 360.0f);
    // Clockwise on screen, as a radar turns.
    s->transform().set_local_rotation(engine::math::angle_axis(-sweep_angle_, engine::Vec3(0, 0, 1)));
  }

  int used = 0;
  const fps::PlayerAvatar* a = avatar.get();
  const fps::SoldierRoster* r = roster.get();
  if (a && r && range > 0) {
    const engine::Vec3 at = a->transform().position();
    engine::Vec3 look = a->transform().forward();
    // The camera decides which way is up when there is one; the avatar's own facing is the
    // fallback.
    if (const engine::GameObject* camera = a->camera_object.get()) look = camera->transform().forward();
    const engine::Vec2 forward(look.x, look.z);
    for (const engine::Ref<fps::SoldierBrain>& ref : r->brains) {
      if (used >= static_cast<int>(dots.size())) break;
      const fps::SoldierBrain* brain = ref.get();
      // A fallen soldier's health disables his brain.
      if (!brain || !brain->is_active_and_enabled()) continue;
      const engine::Vec3 p = brain->transform().position();
      const engine::Vec2 offset(p.x - at.x, p.z - at.z);
      // Squared lengths are compared, so no root is needed. Height is ignored.
      if (offset.x * offset.x + offset.y * offset.y > range * range) continue;
      engine::GameObject* dot = dots[static_cast<size_t>(used)].get();
      if (!dot) continue;
      ++used;
      if (auto* rt = dot->get<engine::ui::RectTransform>())
        rt->anchored_position = to_disc(offset, forward) * (radius / range);
      if (auto* image = dot->get<engine::ui::Image>())
        image->color = brain->factionNum == 1 ? friend_color : enemy_color;
      if (!dot->active_self()) dot->set_active(true);
    }
  }
  for (int i = used; i < static_cast<int>(dots.size()); ++i)
    if (engine::GameObject* dot = dots[static_cast<size_t>(i)].get(); dot && dot->active_self()) dot->set_active(false);
  shown = used;
}

void RadarScope::reflect(engine::Reflect<RadarScope>& r) {
  r.name("RadarScope");
  r.field("avatar", &RadarScope::avatar);
  r.field("roster", &RadarScope::roster);
  r.field("dots", &RadarScope::dots);
  r.field("sweep", &RadarScope::sweep);
  r.field("range", &RadarScope::range);
  r.field("radius", &RadarScope::radius);
  r.field("sweep_period", &RadarScope::sweep_period);
  r.field("shown", &RadarScope::shown);
}
