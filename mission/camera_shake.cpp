/*
 * Adds a fading random offset to the camera's local position each late update, first removing the
 * one from the frame before so that offsets never add up. Shake() sets the time left and enables
 * the component, which disables itself when that time is gone.
 */
#include "mission/camera_shake.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/transform.h"
#include "engine/world.h"

void CameraShake::Shake() {
  remaining = duration;
  set_enabled(true);
}

void CameraShake::on_disable() { take_back_offset(); }

void CameraShake::take_back_offset() {
  // Someone else placed the camera since: the offset is already gone.
  if (offset_on_ && transform().local_position() == placed_) transform().set_local_position(base_);
  offset_on_ = false;
}

void CameraShake::late_update() {
  const float dt = world().time().delta_time;
  if (dt <= 0.0f) return;  // paused: the view holds still
  take_back_offset();
  remaining -= dt;
  if (remaining <= 0.0f || duration <= 0.0f) {
    remaining = 0.0f;
    set_enabled(false);
    return;
  }
  // With duration 0.5 and magnitude 0.15, 0.25 s left gives 0.075. The check above keeps the
  // divisor above 0.
  const float strength = magnitude * (remaining / duration);
  base_ = transform().local_position();
  placed_ = base_ + engine::Random::global().inside_unit_sphere() * strength;
  transform().set_local_position(placed_);
  offset_on_ = true;
}

void CameraShake::reflect(engine::Reflect<CameraShake>& r) {
  r.name("CameraShake");
  r.field("duration", &CameraShake::duration);
  r.field("magnitude", &CameraShake::magnitude);
  r.field("remaining", &CameraShake::remaining);
  r.method("Shake", &CameraShake::Shake);
}
