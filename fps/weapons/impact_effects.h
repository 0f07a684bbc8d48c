#pragma once
// Visual and sound effects of hits and explosions, from a pool of short-lived objects
// made at start so that firing allocates nothing: bullet impacts (sparks on hard
// surfaces, a puff of blood on flesh), muzzle flashes, tracers and explosions (a flash
// that grows and fades, debris, a sound). One per scene; guns and grenades find it.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/render/material.h"

namespace engine {
class World;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::physics {
class Collider;
}
namespace engine::render {
class LineRenderer;
}

namespace fps {

class EffectSprites;
class SoldierHealth;
class PlayerAvatar;

enum class ImpactKind { Hard, Flesh, Dirt };

class ImpactEffects : public engine::Behaviour {
 public:
  int pool_size = 48;           // fragments and flashes
  int tracer_pool_size = 16;
  int explosion_pool_size = 4;
  float impact_life = 0.4f;
  float explosion_life = 1.2f;
  float tracer_life = 0.06f;
  float muzzle_flash_life = 0.05f;
  float explosion_size = 5;     // diameter the fireball grows to
  engine::audio::ClipPtr explosion_sound;
  engine::audio::ClipPtr impact_sound;

  void impact(const engine::Vec3& point, const engine::Vec3& normal, ImpactKind kind);
  void muzzle_flash(const engine::Vec3& point, const engine::Vec3& direction);
  void tracer(const engine::Vec3& from, const engine::Vec3& to);
  // The explosion effect at a point: flash, debris and sound.
  void explosion(const engine::Vec3& position);
  // Also damages soldiers and the player within `radius` (falling off to 0 at the edge).
  void explosion_with_damage(const engine::Vec3& position, float radius, float damage);

  // The damage of an explosion alone: every soldier (once, by its nearest hit box) and
  // the player within the radius, damage × (1 − distance / radius).
  static void damage_in_radius(engine::World& world, const engine::Vec3& position, float radius, float damage);

  int live_effects() const;

  // The scene's effects component (the one enabled last), or null. Every shot asks, so
  // the answer is kept by the world instead of searched for.
  static ImpactEffects* find(engine::World& world);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

  static void reflect(engine::Reflect<ImpactEffects>& r);

 private:
  struct Piece {
    engine::ObjectRef object;
    engine::render::MaterialPtr material;
    engine::Vec3 velocity{0.0f};
    engine::Color color;
    float age = 0, life = 0, size = 0, end_size = 0, gravity = 0;
    bool live = false;
  };
  struct Trail {
    engine::ObjectRef object;
    engine::Ref<engine::render::LineRenderer> line;
    engine::Color color;
    float age = 0, life = 0;
    bool live = false;
  };
  struct Blast {
    engine::ObjectRef object;
    engine::render::MaterialPtr material;
    engine::ObjectRef sound_object;  // stays active after the fireball so the sound plays out
    engine::Ref<engine::audio::AudioSource> audio;
    float age = 0;
    bool live = false;
  };

  Piece* take_piece();
  void launch(Piece& p, const engine::Vec3& at, const engine::Vec3& velocity, const engine::Color& color,
              float size, float end_size, float life, float gravity);
  void retire(engine::ObjectRef& object, bool& live);

  std::vector<Piece> pieces_;
  std::vector<Trail> trails_;
  std::vector<Blast> blasts_;
  size_t next_piece_ = 0, next_trail_ = 0, next_blast_ = 0;
  bool pooled_ = false;
  // The drawn extras (flash, casings, puffs, holes, fire and smoke), only where seen.
  std::shared_ptr<EffectSprites> sprites_;
};

}  // namespace fps
