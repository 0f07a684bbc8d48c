#pragma once
// Visual and sound effects of hits and explosions, from a pool of short-lived objects
// made at start so that firing allocates nothing: bullet impacts (sparks on hard
// surfaces, a puff of blood on flesh), muzzle flashes, tracers and explosions (a flash
// that grows and fades, debris, a sound). One per scene; guns and grenades find it.
#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace fps {

enum class ImpactKind { Hard, Flesh, Dirt };

class ImpactEffects : public engine::Behaviour {
 public:
  int pool_size = 48;
  float impact_life = 0.4f;
  float explosion_life = 1.2f;
  engine::audio::ClipPtr explosion_sound;
  engine::audio::ClipPtr impact_sound;

  void impact(const engine::Vec3& point, const engine::Vec3& normal, ImpactKind kind);
  void muzzle_flash(const engine::Vec3& point, const engine::Vec3& direction);
  void tracer(const engine::Vec3& from, const engine::Vec3& to);
  // The explosion effect at a point: flash, debris and sound.
  void explosion(const engine::Vec3& position);
  // Also damages soldiers and the player within `radius` (falling off to 0 at the edge).
  void explosion_with_damage(const engine::Vec3& position, float radius, float damage);

  int live_effects() const;

  // The scene's effects component, or null.
  static ImpactEffects* find(engine::World& world);

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<ImpactEffects>& r);
};

}  // namespace fps
