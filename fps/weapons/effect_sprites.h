#pragma once
// The drawn side of the weapon effects, only where they are seen (a window, above the low
// quality): a star-shaped muzzle flash that lights its surroundings for a moment, brass
// casings thrown from the breech, a puff and a fading bullet hole where a shot lands, and
// for an explosion a flash of light, licks of fire and smoke that rises and spreads. All
// pooled at start (the oldest is reused when a pool runs out), so a fight allocates
// nothing. Their randomness has a generator of its own: what is seen never shifts the
// draws the mission makes from the game's generator.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace engine::render {
class Light;
class SpriteRenderer;
}  // namespace engine::render

namespace fps {

enum class ImpactKind;

class EffectSprites {
 public:
  // The pools under `parent`; `dense` doubles the smoke, puffs and decals kept at once.
  EffectSprites(engine::World& world, engine::GameObject& parent, bool dense);

  void muzzle_flash(const engine::Vec3& point, const engine::Vec3& direction);
  void impact(const engine::Vec3& point, const engine::Vec3& normal, ImpactKind kind);
  void explosion(const engine::Vec3& position);
  void update(float dt);
  int live() const;

 private:
  struct Particle {
    engine::ObjectRef object;
    engine::Ref<engine::render::SpriteRenderer> renderer;
    engine::Vec3 velocity{0.0f};
    engine::Color color;
    float age = 0, life = 1, size = 1, end_size = 1, rise = 0;
    bool live = false;
  };
  struct Glow {
    engine::ObjectRef object;
    engine::Ref<engine::render::Light> light;
    float age = 0, life = 1, intensity = 1;
    bool live = false;
  };
  struct Casing {
    engine::ObjectRef object;
    engine::Vec3 velocity{0.0f}, spin{0.0f};
    float age = 0;
    bool live = false;
  };
  struct Pool {
    std::vector<Particle> items;
    size_t next = 0;
  };

  Particle* take(Pool& pool);
  void spawn(Pool& pool, const engine::Vec3& at, const engine::Vec3& velocity, engine::Color color, float size,
             float end_size, float life, float rise = 0, float roll = 0);
  void flash_light(const engine::Vec3& at, engine::Color color, float intensity, float range, float life);
  void update_pool(Pool& pool, float dt, bool fade_late);

  Pool flashes_, puffs_, decals_, smoke_, fire_;
  std::vector<Glow> lights_;
  std::vector<Casing> casings_;
  size_t next_light_ = 0, next_casing_ = 0;
  engine::Random random_{0x5eed};
};

}  // namespace fps
