/*
 * Looks the player up once in start, then each update slerps the current rotation toward the
 * player's position.
 */
#include "mission/look_at_player.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/world.h"

void look_at_player::start() { player = engine::ObjectRef(world().find_with_tag("Player")); }

void look_at_player::update() {
  const engine::GameObject* p = player.get();
  // Checked each frame, because the handle may be empty from the start or stop resolving later.
  if (!p) return;
  engine::Transform& t = transform();
  const engine::Quat goal = engine::math::look_rotation(p->transform().position() - t.position());
  t.set_rotation(engine::math::slerp(t.rotation(), goal, kFraction));
}

void look_at_player::reflect(engine::Reflect<look_at_player>& r) {
  r.name("look_at_player");
  r.field("player", &look_at_player::player);
}
