#include "fps/player/weapon_bob.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/system.h"
#include "engine/world.h"
#include "fps/player/aim_sights.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

constexpr float kAmplitudeFollow = 8.0f;  // fraction per second
constexpr float kSwayFollow = 12.0f;
constexpr float kAimFollow = 12.0f;
constexpr float kMaxPace = 2.0f;          // bob grows with speed up to twice the walking pace
constexpr float kAimedBobShare = 0.15f;   // of the bob left on the gun with the sights up

// Places every enabled weapon holder again once all late updates have run, so the gun sits
// where the camera finally is whatever order the camera controller updates in.
class ViewModelPass final : public engine::System {
 public:
  explicit ViewModelPass(engine::World&) { bobs_.reserve(4); }
  void add(WeaponBob& bob) {
    engine::Ref<WeaponBob> ref(bob);
    if (std::find(bobs_.begin(), bobs_.end(), ref) == bobs_.end()) bobs_.push_back(ref);
  }
  void remove(WeaponBob& bob) { std::erase(bobs_, engine::Ref<WeaponBob>(bob)); }
  void after_late_update(engine::World&) override {
    for (const auto& ref : bobs_)
      if (WeaponBob* bob = ref.get(); bob && bob->is_active_and_enabled()) bob->place();
  }

 private:
  std::vector<engine::Ref<WeaponBob>> bobs_;
};

}  // namespace

void WeaponBob::on_enable() {
  world().service<ViewModelPass>().add(*this);
  scoped_ = false;
  show_view_model(true);
}

void WeaponBob::on_disable() {
  if (auto* pass = world().find_service<ViewModelPass>()) pass->remove(*this);
  show_view_model(false);
}

void WeaponBob::show_view_model(bool show) {
  const WeaponRack* rack = weapon_rack.get();
  if (!rack) return;
  // Only the current gun is ever shown; the rack hides the others when it selects.
  for (int slot = 0; slot < static_cast<int>(rack->weapons.size()); ++slot)
    if (const GunUnit* gun = rack->gun(slot))
      if (engine::GameObject* view = gun->view_model.get()) view->set_active(show && slot == rack->current_weapon);
}

void WeaponBob::late_update() {
  const float dt = world().time().delta_time;
  const PlayerMover* m = mover.get();
  const AimSights* s = sights.get();
  const PlayerAvatar* a = avatar.get();
  const bool zoomed = a && a->zoomed;
  // Looking through a scope the gun is out of the picture; it comes back as the scope drops.
  const bool scoped = s && s->scope_view;
  if (scoped != scoped_) {
    scoped_ = scoped;
    show_view_model(!scoped);
  }

  if (dt > 0.0f) {
    float pace = 0.0f;
    if (m && m->grounded && m->moving && m->walk_speed > 0.0f)
      pace = std::min(kMaxPace, glm::length(engine::Vec2(m->velocity.x, m->velocity.z)) / m->walk_speed);
    float wanted = bob_amount * pace;
    if (m && m->sprint_active) wanted *= sprint_bob_factor;
    if (zoomed) wanted *= zoom_bob_factor;
    amplitude_ += (wanted - amplitude_) * engine::math::clamp01(kAmplitudeFollow * dt);
    phase_ = engine::math::repeat(phase_ + dt * bob_speed * pace, 2.0f * engine::math::kPi);

    const float sway = engine::math::clamp01(kSwayFollow * dt);
    side += ((s ? s->side : 0.0f) - side) * sway;
    raise += ((s ? s->raise : 0.0f) - raise) * sway;
    aim_ += ((zoomed ? 1.0f : 0.0f) - aim_) * engine::math::clamp01(kAimFollow * dt);
  }

  // A figure of eight: one sideways swing per step pair, two dips.
  const float bob_share = 1.0f - aim_ * (1.0f - kAimedBobShare);
  offset_ = engine::Vec3(std::sin(phase_) * amplitude_, std::sin(2.0f * phase_) * amplitude_ * 0.5f, 0.0f) * bob_share;
  offset_ += engine::Vec3(side, raise + (s ? s->jump_offset : 0.0f), 0.0f);
  if (const WeaponRack* rack = weapon_rack.get())
    if (const GunUnit* gun = rack->current()) offset_ += engine::math::lerp(gun->hip_position, gun->aim_position, aim_);
  place();
}

void WeaponBob::place() {
  engine::GameObject* cam = main_camera.get();
  if (!cam) return;
  const engine::Quat rotation = cam->transform().rotation();
  transform().set_position_and_rotation(cam->transform().position() + rotation * offset_, rotation);
}

void WeaponBob::reflect(engine::Reflect<WeaponBob>& r) {
  r.name("WeaponBob");
  r.field("main_camera", &WeaponBob::main_camera);
  r.field("bob_speed", &WeaponBob::bob_speed);
  r.field("bob_amount", &WeaponBob::bob_amount);
  r.field("sprint_bob_factor", &WeaponBob::sprint_bob_factor);
  r.field("zoom_bob_factor", &WeaponBob::zoom_bob_factor);
  r.field("side", &WeaponBob::side);
  r.field("raise", &WeaponBob::raise);
}

}  // namespace fps
