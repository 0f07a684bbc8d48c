/*
 * Shows hits, shots and blasts with a fixed stock of objects, built once in awake and then
 * switched on and off. Each effect call takes an entry from a ring of fragments, trails or
 * fireballs, resets it and activates it; update ages the live entries, fades them and switches
 * them off when their life is over. Effect calls do nothing until awake has run. Sprite extras are
 * optional and run beside the pool. Blast damage stands apart from the visuals: it needs only the
 * world, and it collects its targets before hurting them.
 */
#include "fps/weapons/impact_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/effect_sprites.h"
#include "fps/weapons/weapon_sounds.h"

namespace fps {

using engine::Color;
using engine::Vec3;
namespace math = engine::math;

namespace {

const engine::render::MeshPtr& cube_mesh() {
  static const engine::render::MeshPtr mesh = engine::render::make_box();
  return mesh;
}
// The radius of 0.5 gives a diameter of 1, so the scale set on a fireball is also its diameter.
const engine::render::MeshPtr& ball_mesh() {
  static const engine::render::MeshPtr mesh = engine::render::make_sphere(0.5f, 16, 10);
  return mesh;
}

// Each pooled object needs a material of its own, because fading writes to the colour and a shared
// material would fade them all together.
engine::render::MaterialPtr effect_material(const char* name) {
  auto m = std::make_shared<engine::render::Material>(name);
  m->lit = false;
  m->blend = engine::render::BlendMode::Transparent;
  return m;
}

Color faded(Color c, float keep) {
  c.a *= std::clamp(keep, 0.0f, 1.0f);
  return c;
}

// One entry per soldier or player reached by a blast: the nearest of its colliders counts.
struct BlastTarget {
  SoldierHealth* health = nullptr;
  PlayerAvatar* avatar = nullptr;
  float distance = 0;
};

// Callers set either health or avatar, and the pair identifies the target. A soldier with boxes at
// distances 3 and 1.5 ends up as one entry at 1.5.
void note_target(std::vector<BlastTarget>& targets, SoldierHealth* health, PlayerAvatar* avatar, float distance) {
  for (BlastTarget& t : targets)
    if (t.health == health && t.avatar == avatar) {
      t.distance = std::min(t.distance, distance);
      return;
    }
  targets.push_back({health, avatar, distance});
}

}  // namespace

void ImpactEffects::awake() {
  if (pooled_) return;
  pooled_ = true;
  if (!explosion_sound) explosion_sound = explosion_clip();
  if (!impact_sound) impact_sound = impact_clip();

  engine::World& w = world();
  engine::GameObject& self = game_object();
  // A negative size counts as 0; cast straight to size_t it would become a huge number. Later
  // changes to the pool sizes have no effect.
  pieces_.resize(static_cast<size_t>(std::max(0, pool_size)));
  for (size_t i = 0; i < pieces_.size(); ++i) {
    engine::GameObject& o = w.create_object("Fragment" + std::to_string(i), &self);
    o.set_layer(kLayerEffects);
    pieces_[i].material = effect_material("effect_fragment");
    o.add<engine::render::MeshRenderer>(cube_mesh(), pieces_[i].material);
    o.set_active(false);
    pieces_[i].object = o;
  }
  trails_.resize(static_cast<size_t>(std::max(0, tracer_pool_size)));
  for (size_t i = 0; i < trails_.size(); ++i) {
    engine::GameObject& o = w.create_object("Tracer" + std::to_string(i), &self);
    o.set_layer(kLayerEffects);
    auto& line = o.add<engine::render::LineRenderer>();
    line.set_position_count(2);
    line.start_width = 0.025f;
    line.end_width = 0.01f;
    o.set_active(false);
    trails_[i].object = o;
    trails_[i].line = line;
  }
  blasts_.resize(static_cast<size_t>(std::max(0, explosion_pool_size)));
  for (size_t i = 0; i < blasts_.size(); ++i) {
    engine::GameObject& o = w.create_object("Explosion" + std::to_string(i), &self);
    o.set_layer(kLayerEffects);
    blasts_[i].material = effect_material("effect_explosion");
    o.add<engine::render::MeshRenderer>(ball_mesh(), blasts_[i].material);
    o.set_active(false);
    blasts_[i].object = o;
    engine::GameObject& s = w.create_object("ExplosionSound" + std::to_string(i), &self);
    auto& source = s.add<engine::audio::AudioSource>();
    source.set_play_on_awake(false);
    source.set_spatial_blend(1.0f);
    source.set_min_distance(5.0f);
    source.set_max_distance(300.0f);
    blasts_[i].sound_object = s;
    blasts_[i].audio = source;
  }
  // Sprites are made only when the world has a renderer and the quality is not Low. Otherwise
  // sprites_ stays null, so each use has to test it.
  const engine::render::Quality q = engine::render::quality();
  if (w.find_service<engine::render::Renderer>() && q != engine::render::Quality::Low)
    sprites_ = std::make_shared<EffectSprites>(w, self, q == engine::render::Quality::High);
}

// Hands out an entry without marking it live, which is left to launch. With 48 pieces, next_piece_
// at 46 and pieces 46 and 47 in use, the search wraps round, returns piece 0 if it is free and
// leaves next_piece_ at 1. An empty pool gives null.
ImpactEffects::Piece* ImpactEffects::take_piece() {
  if (pieces_.empty()) return nullptr;
  // A free piece if there is one; otherwise the ring's next, which is the oldest launch.
  for (size_t n = 0; n < pieces_.size(); ++n) {
    size_t i = (next_piece_ + n) % pieces_.size();
    if (!pieces_[i].live) {
      next_piece_ = (i + 1) % pieces_.size();
      return &pieces_[i];
    }
  }
  Piece* p = &pieces_[next_piece_];
  next_piece_ = (next_piece_ + 1) % pieces_.size();
  return p;
}

// Resets the whole motion and fade state, so a piece taken over in mid-flight starts afresh. The
// life is kept at 0.001 or more because update divides by it.
void ImpactEffects::launch(Piece& p, const Vec3& at, const Vec3& velocity, const Color& color, float size,
                           float end_size, float life, float gravity) {
  engine::GameObject* o = p.object.get();
  if (!o) return;
  p.velocity = velocity;
  p.color = color;
  p.size = size;
  p.end_size = end_size;
  p.life = std::max(life, 1e-3f);
  p.gravity = gravity;
  p.age = 0;
  p.live = true;
  p.material->color = color;
  o->transform().set_position(at);
  o->transform().set_local_scale(Vec3(size));
  // A zero velocity has no direction to look along, so the old rotation stays and the caller may
  // set one afterwards, as muzzle_flash does.
  if (math::sqr_magnitude(velocity) > 0) o->transform().set_rotation(math::look_rotation(velocity));
  o->set_active(true);
}

void ImpactEffects::retire(engine::ObjectRef& object, bool& live) {
  live = false;
  if (engine::GameObject* o = object.get()) o->set_active(false);
}

void ImpactEffects::impact(const Vec3& point, const Vec3& normal, ImpactKind kind) {
  if (!pooled_) return;
  engine::Random& random = engine::Random::global();
  // A zero normal cannot be normalised, so up takes its place.
  const Vec3 n = math::sqr_magnitude(normal) > 0 ? math::normalized(normal) : math::kUp;
  int count = 4;
  Color color{1.0f, 0.85f, 0.45f, 1.0f};
  float speed = 3.5f, size = 0.035f, gravity = 9.0f;
  switch (kind) {
    case ImpactKind::Hard: break;
    case ImpactKind::Flesh:
      count = 5;
      color = {0.55f, 0.02f, 0.02f, 0.9f};
      speed = 1.6f;
      size = 0.06f;
      gravity = 6.0f;
      break;
    case ImpactKind::Dirt:
      color = {0.36f, 0.28f, 0.18f, 1.0f};
      speed = 2.5f;
      size = 0.05f;
      gravity = 12.0f;
      break;
  }
  for (int i = 0; i < count; ++i) {
    Piece* p = take_piece();
    if (!p) break;
    // The random offset is at most 0.8 long against a normal of length 1, so before scaling at
    // least 0.2 of the velocity points away from the surface and no fragment starts into it. For
    // Hard the scale runs from 3.5 × 0.6 = 2.1 to 3.5 × 1.2 = 4.2.
    const Vec3 v = (n + random.inside_unit_sphere() * 0.8f) * (speed * random.range(0.6f, 1.2f));
    launch(*p, point + n * 0.02f, v, color, size, size * 0.3f, impact_life * random.range(0.7f, 1.0f), gravity);
  }
  if (sprites_) sprites_->impact(point, n, kind);
  if (impact_sound && kind != ImpactKind::Flesh)
    if (auto* audio = world().find_service<engine::audio::AudioSystem>())
      audio->play_clip_at_point(impact_sound, point, 0.4f);
}

void ImpactEffects::muzzle_flash(const Vec3& point, const Vec3& direction) {
  if (!pooled_) return;
  // The sprite flash replaces the pooled one. Without sprites, a single motionless piece swells
  // from 0.09 to 0.16 as it fades.
  if (sprites_) {
    sprites_->muzzle_flash(point, direction);
    return;
  }
  Piece* p = take_piece();
  if (!p) return;
  launch(*p, point, Vec3(0.0f), {1.0f, 0.9f, 0.55f, 1.0f}, 0.09f, 0.16f, muzzle_flash_life, 0);
  if (engine::GameObject* o = p->object.get()) o->transform().set_rotation(math::look_rotation(direction));
}

// Trails are taken strictly in turn, with no search for a free one: with 16 trails the seventeenth
// tracer takes over the first even if it still shows. The index moves on before the references are
// checked, so an entry whose object is gone does not block the next.
void ImpactEffects::tracer(const Vec3& from, const Vec3& to) {
  if (!pooled_ || trails_.empty()) return;
  Trail& t = trails_[next_trail_];
  next_trail_ = (next_trail_ + 1) % trails_.size();
  engine::GameObject* o = t.object.get();
  engine::render::LineRenderer* line = t.line.get();
  if (!o || !line) return;
  line->set_position(0, from);
  line->set_position(1, to);
  t.color = {1.0f, 0.92f, 0.65f, 0.8f};
  line->start_color = t.color;
  line->end_color = faded(t.color, 0.3f);
  t.age = 0;
  t.life = std::max(tracer_life, 1e-3f);
  t.live = true;
  o->set_active(true);
}

// An empty explosion pool drops the fireball and its sound, but the debris and sprites still
// appear.
void ImpactEffects::explosion(const Vec3& position) {
  if (!pooled_) return;
  if (!blasts_.empty()) {
    Blast& b = blasts_[next_blast_];
    next_blast_ = (next_blast_ + 1) % blasts_.size();
    if (engine::GameObject* o = b.object.get()) {
      o->transform().set_position(position);
      o->transform().set_local_scale(Vec3(0.5f));
      b.material->color = {1.0f, 0.9f, 0.5f, 0.95f};
      b.age = 0;
      b.live = true;
      o->set_active(true);
    }
    if (engine::GameObject* s = b.sound_object.get()) s->transform().set_position(position);
    if (auto* source = b.audio.get(); source && explosion_sound) source->play_one_shot(explosion_sound);
  }
  engine::Random& random = engine::Random::global();
  for (int i = 0; i < 14; ++i) {
    Piece* p = take_piece();
    if (!p) break;
    Vec3 d = random.on_unit_sphere();
    // Folding y upwards and adding 0.3 sends all debris off above the horizontal: a y of -0.5
    // becomes 0.8.
    d.y = std::abs(d.y) + 0.3f;
    const bool ember = i % 3 == 0;
    const Color c = ember ? Color{1.0f, 0.55f, 0.15f, 1.0f} : Color{0.16f, 0.13f, 0.1f, 1.0f};
    launch(*p, position + math::kUp * 0.2f, d * random.range(4.0f, 10.0f), c, ember ? 0.08f : 0.14f, 0.04f,
           explosion_life * random.range(0.6f, 1.0f), 12.0f);
  }
  if (sprites_) sprites_->explosion(position);
}

void ImpactEffects::explosion_with_damage(const Vec3& position, float radius, float damage) {
  explosion(position);
  damage_in_radius(world(), position, radius, damage);
}

void ImpactEffects::damage_in_radius(engine::World& world, const Vec3& position, float radius, float damage) {
  // The negated comparisons also turn away NaN, and a radius of 0 never reaches the divisions
  // below.
  if (!(radius > 0) || !(damage > 0)) return;
  // Reused between blasts; the game runs them on the main thread only.
  static std::vector<engine::physics::Collider*> overlaps;
  static std::vector<BlastTarget> targets;
  if (targets.capacity() < 64) targets.reserve(64);
  targets.clear();
  auto& physics = world.service<engine::physics::PhysicsWorld>();
  physics.overlap_sphere(position, radius, overlaps, layer_bit(kLayerSoldier) | layer_bit(kLayerPlayer));
  for (engine::physics::Collider* c : overlaps) {
    engine::GameObject& o = c->game_object();
    // The distance runs to the collider's centre, which may lie outside the radius although the
    // sphere touches its edge. Such a target is noted, but its amount comes out as 0 and is
    // skipped.
    const float d = math::distance(position, o.transform().transform_point(c->center()));
    if (o.layer() == kLayerSoldier) {
      SoldierHealth* health = nullptr;
      if (auto* location = o.get_in_parent<HitLocation>()) health = location->health.get();
      if (!health) health = o.get_in_parent<SoldierHealth>();
      if (health && !health->dead) note_target(targets, health, nullptr, d);
    } else if (auto* avatar = o.get_in_parent<PlayerAvatar>()) {
      note_target(targets, nullptr, avatar, d);
    }
  }
  const DamageSource source{DamageSource::Kind::Explosion, {}};
  // Damage waits until all colliders have been seen, since only then is each target's nearest
  // distance settled. With damage 100 and radius 7, a target at 3.5 loses 50.
  for (const BlastTarget& t : targets) {
    const float amount = damage * (1.0f - std::clamp(t.distance / radius, 0.0f, 1.0f));
    if (amount <= 0) continue;
    if (t.health)
      t.health->apply_damage(amount, source);
    else if (t.avatar)
      t.avatar->apply_damage_from(amount, position);
  }
  // Loose props are thrown outwards.
  physics.overlap_sphere(position, radius, overlaps,
                         layer_bit(kLayerDefault) | layer_bit(kLayerCover) | layer_bit(kLayerRagdoll) |
                             layer_bit(kLayerEffects));
  for (engine::physics::Collider* c : overlaps) {
    engine::physics::RigidBody* body = c->attached_rigidbody();
    if (!body || body->is_kinematic()) continue;
    const Vec3 away = c->game_object().transform().position() - position;
    const float d = math::magnitude(away);
    // Here the distance is taken from the object's position. Damage 100 at half the radius gives
    // an impulse of 100 × 0.04 × 0.5 = 2.
    const float push = damage * 0.04f * (1.0f - std::clamp(d / radius, 0.0f, 1.0f));
    // A body at the very centre has no outward direction, so it is thrown straight up instead of
    // dividing by almost zero.
    body->add_force((d > 1e-4f ? away / d : math::kUp) * push, engine::physics::ForceMode::Impulse);
  }
}

int ImpactEffects::live_effects() const {
  int n = 0;
  for (const Piece& p : pieces_) n += p.live ? 1 : 0;
  for (const Trail& t : trails_) n += t.live ? 1 : 0;
  for (const Blast& b : blasts_) n += b.live ? 1 : 0;
  if (sprites_) n += sprites_->live();
  return n;
}

namespace {
// The world's enabled effects component.
struct EffectsInScene {
  explicit EffectsInScene(engine::World&) {}
  engine::Ref<ImpactEffects> current;
};
}  // namespace

ImpactEffects* ImpactEffects::find(engine::World& world) {
  const EffectsInScene* in_scene = world.find_service<EffectsInScene>();
  return in_scene ? in_scene->current.get() : nullptr;
}

void ImpactEffects::on_enable() { world().service<EffectsInScene>().current = engine::Ref<ImpactEffects>(*this); }

void ImpactEffects::on_disable() {
  EffectsInScene* in_scene = world().find_service<EffectsInScene>();
  // Only the component on record may clear the record. If A is enabled and then B, disabling A
  // leaves B in place; disabling B empties the record and does not bring A back.
  if (in_scene && in_scene->current.get() == this) in_scene->current = {};
}

void ImpactEffects::update() {
  const float dt = world().time().delta_time;
  if (sprites_) sprites_->update(dt);
  for (Piece& p : pieces_) {
    if (!p.live) continue;
    p.age += dt;
    if (p.age >= p.life) {
      retire(p.object, p.live);
      continue;
    }
    engine::GameObject* o = p.object.get();
    if (!o) {
      p.live = false;
      continue;
    }
    const float t = p.age / p.life;
    p.velocity.y -= p.gravity * dt;
    engine::Transform& tr = o->transform();
    tr.set_position(tr.position() + p.velocity * dt);
    tr.set_local_scale(Vec3(math::lerp(p.size, p.end_size, t)));
    // Fading starts from the stored colour each frame; starting from the material's current colour
    // would compound the loss.
    p.material->color = faded(p.color, 1.0f - t);
  }
  for (Trail& t : trails_) {
    if (!t.live) continue;
    t.age += dt;
    if (t.age >= t.life) {
      retire(t.object, t.live);
      continue;
    }
    if (engine::render::LineRenderer* line = t.line.get()) {
      // Both ends fade in step, with the far end at 0.3 of the near one. Halfway through its life
      // a trail of alpha 0.8 has 0.4 at the start and 0.12 at the end.
      const float keep = 1.0f - t.age / t.life;
      line->start_color = faded(t.color, keep);
      line->end_color = faded(t.color, keep * 0.3f);
    }
  }
  for (Blast& b : blasts_) {
    if (!b.live) continue;
    b.age += dt;
    // The life is read anew each frame, unlike that of pieces and trails, so a change to
    // explosion_life also reaches fireballs already burning.
    const float life = std::max(explosion_life, 1e-3f);
    if (b.age >= life) {
      retire(b.object, b.live);
      continue;
    }
    engine::GameObject* o = b.object.get();
    if (!o) {
      b.live = false;
      continue;
    }
    const float t = b.age / life;
    // Growth is fast at first and then slows: at t = 0.5 grow is 0.75, so with explosion_size 5
    // the scale is 0.5 + 4.5 × 0.75 = 3.875.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    o->transform().set_local_scale(Vec3(math::lerp(0.5f, explosion_size, grow)));
    Color c = math::lerp(Color{1.0f, 0.9f, 0.5f, 0.95f}, Color{0.3f, 0.27f, 0.25f, 0.0f}, t);
    b.material->color = c;
  }
}

void ImpactEffects::reflect(engine::Reflect<ImpactEffects>& r) {
  r.name("ImpactEffects");
  r.field("pool_size", &ImpactEffects::pool_size);
  r.field("tracer_pool_size", &ImpactEffects::tracer_pool_size);
  r.field("explosion_pool_size", &ImpactEffects::explosion_pool_size);
  r.field("impact_life", &ImpactEffects::impact_life);
  r.field("explosion_life", &ImpactEffects::explosion_life);
  r.field("tracer_life", &ImpactEffects::tracer_life);
  r.field("muzzle_flash_life", &ImpactEffects::muzzle_flash_life);
  r.field("explosion_size", &ImpactEffects::explosion_size);
  r.field("explosion_sound", &ImpactEffects::explosion_sound);
  r.field("impact_sound", &ImpactEffects::impact_sound);
  r.property<int>("live_effects", [](ImpactEffects& e) { return e.live_effects(); }, {});
}

}  // namespace fps
