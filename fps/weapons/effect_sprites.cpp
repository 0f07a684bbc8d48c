/*
 * Plays short-lived weapon effects on objects that are created hidden in the constructor and used
 * over and over. An event call picks a slot, writes its start values, places its object and
 * activates it; update() then moves, grows and fades it from those values until its life runs out
 * and the object is hidden again. Sprites take slots through take(), which looks for a free one
 * first, while lights and casings simply go round their lists. Nothing ends on its own, so
 * update() has to keep being called with the seconds passed.
 */
#include "fps/weapons/effect_sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/weapons/effect_pictures.h"
#include "fps/weapons/impact_effects.h"

namespace fps {

using engine::Color;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Seconds. With the late fade in update_pool() a hole stays at full strength for 6.4 s and fades
// over the last 1.6 s.
constexpr float kDecalLife = 8.0f;
// Seconds. Casings are not tested against the ground, so this also bounds their fall: about 2 to
// 2.6 m below the start.
constexpr float kCasingLife = 0.9f;

// A template because the item type is a private struct of EffectSprites: code out here cannot name
// it, but can deduce it from the vector.
template <typename Item>
void make_pool(engine::World& w, engine::GameObject& parent, const char* name, int count, EffectPicture picture,
               bool billboard, std::vector<Item>& items) {
  items.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = w.create_object(std::string(name) + std::to_string(i), &parent);
    o.set_layer(kLayerEffects);
    auto& r = o.add<engine::render::SpriteRenderer>();
    r.sprite = effect_picture(picture);
    r.billboard = billboard;
    // Hidden to match the item's default live = false; update_pool() skips such slots.
    o.set_active(false);
    items[static_cast<size_t>(i)].object = o;
    items[static_cast<size_t>(i)].renderer = r;
  }
}

}  // namespace

// `dense` gives 24 puffs, 48 decals and 24 smokes instead of 12, 24 and 12. The 10 flames stay
// fixed, enough for two explosions of five. Decals alone are not billboards, as they must lie on
// the surface they were shot into.
EffectSprites::EffectSprites(engine::World& w, engine::GameObject& parent, bool dense) {
  const int scale = dense ? 2 : 1;
  make_pool(w, parent, "Flash", 6, EffectPicture::MuzzleStar, true, flashes_.items);
  make_pool(w, parent, "Puff", 12 * scale, EffectPicture::Puff, true, puffs_.items);
  make_pool(w, parent, "Decal", 24 * scale, EffectPicture::BulletHole, false, decals_.items);
  make_pool(w, parent, "Smoke", 12 * scale, EffectPicture::Puff, true, smoke_.items);
  make_pool(w, parent, "Fire", 10, EffectPicture::Flame, true, fire_.items);

  lights_.resize(6);
  for (size_t i = 0; i < lights_.size(); ++i) {
    engine::GameObject& o = w.create_object("EffectLight" + std::to_string(i), &parent);
    auto& light = o.add<engine::render::Light>();
    light.type = engine::render::LightType::Point;
    o.set_active(false);
    lights_[i].object = o;
    lights_[i].light = light;
  }

  // Static, so the casings of any later EffectSprites share this mesh and material; changing the
  // brass changes them all.
  static const auto casing_mesh = engine::render::make_cylinder(0.5f, 1.0f, 8);
  static const auto brass = [] {
    auto m = std::make_shared<engine::render::Material>("effect_brass");
    m->color = {0.85f, 0.66f, 0.3f, 1};
    m->cast_shadows = false;
    return m;
  }();
  casings_.resize(8);
  for (size_t i = 0; i < casings_.size(); ++i) {
    engine::GameObject& o = w.create_object("Casing" + std::to_string(i), &parent);
    o.set_layer(kLayerEffects);
    // The mesh is one unit wide and one high, so the scale is the size itself: 11 mm by 30 mm.
    o.transform().set_local_scale({0.011f, 0.03f, 0.011f});
    o.add<engine::render::MeshRenderer>(casing_mesh, brass);
    o.set_active(false);
    casings_[i].object = o;
  }
}

// Finds a free slot from the cursor onwards, wrapping round: with 6 slots, next at 4 and slots 4
// and 5 live, it tries 4, 5, then 0, and leaves next at 1. The slot is not marked live here; the
// caller does that. Null only for an empty pool.
EffectSprites::Particle* EffectSprites::take(Pool& pool) {
  if (pool.items.empty()) return nullptr;
  for (size_t n = 0; n < pool.items.size(); ++n) {
    const size_t i = (pool.next + n) % pool.items.size();
    if (!pool.items[i].live) {
      pool.next = (i + 1) % pool.items.size();
      return &pool.items[i];
    }
  }
  // No slot is free, so a running effect is cut short. The caller must overwrite its values, or
  // the old ones show through.
  Particle* p = &pool.items[pool.next];
  pool.next = (pool.next + 1) % pool.items.size();
  return p;
}

void EffectSprites::spawn(Pool& pool, const Vec3& at, const Vec3& velocity, Color color, float size, float end_size,
                          float life, float rise, float roll) {
  Particle* p = take(pool);
  if (!p) return;
  engine::GameObject* o = p->object.get();
  engine::render::SpriteRenderer* r = p->renderer.get();
  if (!o || !r) return;
  p->velocity = velocity;
  p->color = color;
  p->size = size;
  p->end_size = end_size;
  // Kept above zero because update_pool() divides the age by it.
  p->life = std::max(life, 1e-3f);
  p->rise = rise;
  p->age = 0;
  p->live = true;
  r->color = color;
  o->transform().set_position(at);
  o->transform().set_local_scale(Vec3(size));
  if (r->billboard) o->transform().set_euler_angles({0, 0, roll});
  // Shown last, once place, size and colour are those of the new effect.
  o->set_active(true);
}

// Takes the next light in turn even if it is still lit, so the sixth flash after an explosion's
// takes over its light.
void EffectSprites::flash_light(const Vec3& at, Color color, float intensity, float range, float life) {
  if (lights_.empty()) return;
  Glow& g = lights_[next_light_];
  next_light_ = (next_light_ + 1) % lights_.size();
  engine::GameObject* o = g.object.get();
  engine::render::Light* l = g.light.get();
  if (!o || !l) return;
  o->transform().set_position(at);
  l->color = color;
  l->range = range;
  l->intensity = intensity;
  // The peak is kept apart because update() overwrites the light's own intensity as it dims.
  g.intensity = intensity;
  g.life = life;
  g.age = 0;
  g.live = true;
  o->set_active(true);
}

void EffectSprites::muzzle_flash(const Vec3& point, const Vec3& direction) {
  // A zero vector cannot be normalized, so it falls back to +z.
  const Vec3 d = math::sqr_magnitude(direction) > 0 ? math::normalized(direction) : Vec3(0, 0, 1);
  spawn(flashes_, point + d * 0.05f, Vec3(0.0f), {1.0f, 0.86f, 0.5f, 1.0f}, 0.22f, 0.34f, 0.05f, 0,
        random_.range(0.0f, 360.0f));
  flash_light(point + d * 0.3f, {1.0f, 0.75f, 0.4f, 1}, 2.2f, 7.0f, 0.06f);
  // A casing out of the breech, to the right and up.
  if (casings_.empty()) return;
  Casing& c = casings_[next_casing_];
  next_casing_ = (next_casing_ + 1) % casings_.size();
  engine::GameObject* o = c.object.get();
  if (!o) return;
  // For a shot along +z this gives +x. A shot straight up or down leaves almost no cross product,
  // hence the fallback below.
  Vec3 right = glm::cross(Vec3(0, 1, 0), d);
  right = math::sqr_magnitude(right) > 1e-6f ? math::normalized(right) : Vec3(1, 0, 0);
  o->transform().set_position(point - d * 0.3f + right * 0.07f - Vec3(0, 0.03f, 0));
  c.velocity = right * random_.range(1.6f, 2.4f) + Vec3(0, random_.range(1.5f, 2.2f), 0) - d * 0.3f;
  c.spin = Vec3(random_.range(400.0f, 900.0f), random_.range(-200.0f, 200.0f), random_.range(300.0f, 700.0f));
  c.age = 0;
  c.live = true;
  o->set_active(true);
}

// Flesh gets a dark red puff and no hole; dirt gets brown dust, and the remaining kinds share a
// pale one.
void EffectSprites::impact(const Vec3& point, const Vec3& normal, ImpactKind kind) {
  const Vec3 n = math::sqr_magnitude(normal) > 0 ? math::normalized(normal) : math::kUp;
  if (kind == ImpactKind::Flesh) {
    spawn(puffs_, point + n * 0.05f, n * 0.4f, {0.5f, 0.03f, 0.03f, 0.8f}, 0.15f, 0.4f, 0.35f, 0,
          random_.range(0.0f, 360.0f));
    return;
  }
  const Color dust = kind == ImpactKind::Dirt ? Color{0.52f, 0.44f, 0.33f, 0.85f} : Color{0.72f, 0.7f, 0.66f, 0.75f};
  spawn(puffs_, point + n * 0.08f, n * 0.6f + Vec3(0, 0.2f, 0), dust, 0.18f, 0.7f, 0.7f, 0.3f,
        random_.range(0.0f, 360.0f));
  // The hole, a hair off the surface so it does not fight with it for depth.
  Particle* p = take(decals_);
  if (!p) return;
  engine::GameObject* o = p->object.get();
  engine::render::SpriteRenderer* r = p->renderer.get();
  if (!o || !r) return;
  const float size = random_.range(0.07f, 0.1f);
  // Filled here rather than by spawn(), since the hole's rotation comes from the surface. Zero
  // velocity and rise keep update_pool() from moving it.
  p->velocity = Vec3(0.0f);
  p->color = {1, 1, 1, 0.95f};
  p->size = p->end_size = size;
  p->life = kDecalLife;
  p->rise = 0;
  p->age = 0;
  p->live = true;
  r->color = p->color;
  o->transform().set_position(point + n * 0.006f);
  // The up hint must not run along the view direction. On a floor, with n = (0, 1, 0), z is used;
  // on a wall y is.
  o->transform().set_rotation(math::look_rotation(-n, std::fabs(n.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
  o->transform().set_local_scale(Vec3(size));
  o->set_active(true);
}

// Uses one light, five flames and six smokes. The smoke lives 2.8 to 4 s against the fire's 0.5 to
// 0.9 s, so it is left hanging after the flames.
void EffectSprites::explosion(const Vec3& position) {
  flash_light(position + Vec3(0, 1.5f, 0), {1.0f, 0.62f, 0.3f, 1}, 4.0f, 20.0f, 0.6f);
  for (int i = 0; i < 5; ++i) {
    const Vec3 offset(random_.range(-1.2f, 1.2f), random_.range(0.2f, 1.4f), random_.range(-1.2f, 1.2f));
    spawn(fire_, position + offset, Vec3(0, random_.range(1.0f, 2.5f), 0), {1.0f, 0.62f, 0.22f, 1.0f},
          random_.range(1.4f, 2.2f), random_.range(2.4f, 3.4f), random_.range(0.5f, 0.9f), 0,
          random_.range(-20.0f, 20.0f));
  }
  for (int i = 0; i < 6; ++i) {
    const Vec3 offset(random_.range(-1.5f, 1.5f), random_.range(0.5f, 2.0f), random_.range(-1.5f, 1.5f));
    // Blue and green are held slightly below red for a warm grey: 0.2 becomes 0.2, 0.19, 0.18.
    const float grey = random_.range(0.16f, 0.3f);
    spawn(smoke_, position + offset, Vec3(random_.range(-0.6f, 0.6f), random_.range(1.2f, 2.4f), random_.range(-0.6f, 0.6f)),
          {grey, grey * 0.95f, grey * 0.9f, 0.85f}, random_.range(2.0f, 3.0f), random_.range(6.0f, 9.0f),
          random_.range(2.8f, 4.0f), 0.4f, random_.range(0.0f, 360.0f));
  }
}

void EffectSprites::update_pool(Pool& pool, float dt, bool fade_late) {
  for (Particle& p : pool.items) {
    if (!p.live) continue;
    p.age += dt;
    engine::GameObject* o = p.object.get();
    engine::render::SpriteRenderer* r = p.renderer.get();
    // A lost object or renderer ends the effect too, freeing the slot.
    if (p.age >= p.life || !o || !r) {
      p.live = false;
      if (o) o->set_active(false);
      continue;
    }
    const float t = p.age / p.life;
    p.velocity.y += p.rise * dt;
    // Clamped so that a frame longer than about 0.83 s stops the particle instead of reversing it.
    p.velocity *= std::max(0.0f, 1.0f - 1.2f * dt);  // air drag
    engine::Transform& tr = o->transform();
    if (math::sqr_magnitude(p.velocity) > 0) tr.set_position(tr.position() + p.velocity * dt);
    // Grows fast, then settles: at half its life a particle has 75% of its growth, so a puff from
    // 0.18 to 0.7 is already 0.57 wide.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    tr.set_local_scale(Vec3(math::lerp(p.size, p.end_size, grow)));
    // Decals hold, then fade in their last fifth; the rest fade all along.
    const float keep = fade_late ? std::clamp((1.0f - t) * 5.0f, 0.0f, 1.0f) : 1.0f - t;
    // Starts from the stored colour, not the renderer's, or the fade would compound frame by
    // frame.
    Color c = p.color;
    c.a *= keep;
    r->color = c;
  }
}

void EffectSprites::update(float dt) {
  update_pool(flashes_, dt, false);
  update_pool(puffs_, dt, false);
  update_pool(decals_, dt, true);
  update_pool(smoke_, dt, false);
  update_pool(fire_, dt, false);
  for (Glow& g : lights_) {
    if (!g.live) continue;
    g.age += dt;
    engine::GameObject* o = g.object.get();
    engine::render::Light* l = g.light.get();
    if (g.age >= g.life || !o || !l) {
      g.live = false;
      if (o) o->set_active(false);
      continue;
    }
    // Linear from the stored peak: an explosion's 4.0 is down to 2.0 after 0.3 of its 0.6 s.
    l->intensity = g.intensity * (1.0f - g.age / g.life);
  }
  for (Casing& c : casings_) {
    if (!c.live) continue;
    c.age += dt;
    engine::GameObject* o = c.object.get();
    if (c.age >= kCasingLife || !o) {
      c.live = false;
      if (o) o->set_active(false);
      continue;
    }
    c.velocity.y -= 9.8f * dt;
    engine::Transform& tr = o->transform();
    tr.set_position(tr.position() + c.velocity * dt);
    // Multiplied on the right, so the casing tumbles about its own axes.
    tr.set_rotation(tr.rotation() * math::euler(c.spin.x * dt, c.spin.y * dt, c.spin.z * dt));
  }
}

// Counts slots in use, not effects: with slots free, a muzzle flash adds three (sprite, light,
// casing) and an explosion twelve.
int EffectSprites::live() const {
  int n = 0;
  for (const Pool* pool : {&flashes_, &puffs_, &decals_, &smoke_, &fire_})
    for (const Particle& p : pool->items) n += p.live ? 1 : 0;
  for (const Glow& g : lights_) n += g.live ? 1 : 0;
  for (const Casing& c : casings_) n += c.live ? 1 : 0;
  return n;
}

}  // namespace fps
