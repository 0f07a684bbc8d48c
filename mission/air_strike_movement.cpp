/*
 * Flies the strike's aircraft to its destination and launches its missiles. start() widens the
 * main camera's view, fixes the destination and, when a player exists, allows movement and
 * schedules DistroyIt; otherwise it only sets a delayed destruction. The first moving update
 * starts the ThrowMissiles routine, which fires a frame later. DistroyIt narrows the view again
 * once no other aircraft is left, then removes this one.
 */
#include "mission/air_strike_movement.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_health.h"
#include "mission/missile_movement.h"

namespace {

constexpr const char* kPlayerTag = "Player";

void set_main_far_clip(engine::World& world, float distance) {
  if (engine::render::Camera* camera = engine::render::Camera::main(world)) camera->far_clip = distance;
}

// A soldier still standing: its brain runs only while it lives.
bool living_enemy(const fps::SoldierHealth& health) {
  if (health.is_companion) return false;
  // The health's own link to the brain comes first; a brain on the same object is the fallback.
  // With neither, the soldier is no target.
  const fps::SoldierBrain* brain = health.brain.get();
  if (!brain) brain = health.game_object().get<fps::SoldierBrain>();
  return brain && brain->enabled();
}

}  // namespace

void air_strike_movement::start() {
  engine::GameObject* destination = MyDestPos.get();
  if (!destination) {
    world().destroy(game_object(), kStrayLifetime);
    return;
  }
  // The aircraft flies far beyond the everyday view distance.
  set_main_far_clip(world(), kStrikeFarClip);
  // Taken once: moving the destination object later does not bend the flight.
  DestPos = destination->transform().position();
  if (world().find_with_tag(kPlayerTag)) {
    can_move = true;
    // Scheduled by name, so the string must match the one given in reflect().
    invoke("DistroyIt", kLifetime);
  } else {
    world().destroy(game_object(), kStrayLifetime);
  }
}

void air_strike_movement::update() {
  if (!can_move) return;
  engine::Transform& t = transform();
  const engine::Vec3 position = t.position();
  const engine::Vec3 heading = DestPos - position;
  // On arrival the heading has no length and gives no direction, so the last rotation is kept.
  if (engine::math::sqr_magnitude(heading) > 0.0f) t.set_rotation(engine::math::look_rotation(heading));
  // Stops at the destination instead of overshooting it. A 0.02 s frame covers at most 0.8 units.
  t.set_position(engine::math::move_towards(position, DestPos, kSpeed * world().time().delta_time));
  if (!ThrowMissilesCalled) {
    // Set before the routine starts, so later updates cannot launch a second salvo.
    ThrowMissilesCalled = true;
    start_routine(ThrowMissiles(), "ThrowMissiles");
  }
}

engine::Routine air_strike_movement::ThrowMissiles() {
  co_await engine::next_frame();
  engine::GameObject* from = MissileSpawnPos.get();
  if (!MissileToThrow || !from) {
    engine::log_debug("air_strike_movement: no missile template or launch point");
    co_return;
  }
  // The launch pose is read once, so every missile of the salvo starts from the same place. Three
  // living enemies and one companion make three missiles.
  const engine::Vec3 position = from->transform().position();
  const engine::Quat rotation = from->transform().rotation();
  for (fps::SoldierHealth* health : world().find_all<fps::SoldierHealth>()) {
    if (!living_enemy(*health)) continue;
    engine::GameObject& missile = world().instantiate(MissileToThrow, position, rotation);
    if (auto* homing = missile.get<MissileMovement>()) homing->MyDestObj = health->game_object();
  }
}

void air_strike_movement::DistroyIt() {
  // This aircraft counts itself: with another still in the air the view stays wide.
  if (world().find_all_with_tag(kAircraftTag).size() <= 1) set_main_far_clip(world(), normal_far_clip);
  world().destroy(game_object());
}

void air_strike_movement::reflect(engine::Reflect<air_strike_movement>& r) {
  r.name("air_strike_movement");
  r.field("can_move", &air_strike_movement::can_move);
  r.field("MyDestPos", &air_strike_movement::MyDestPos);
  r.field("MissileSpawnPos", &air_strike_movement::MissileSpawnPos);
  r.field("DestPos", &air_strike_movement::DestPos);
  r.field("ThrowMissilesCalled", &air_strike_movement::ThrowMissilesCalled);
  r.field("normal_far_clip", &air_strike_movement::normal_far_clip);
  r.method("ThrowMissiles", &air_strike_movement::ThrowMissiles);
  r.method("DistroyIt", &air_strike_movement::DistroyIt);
}
