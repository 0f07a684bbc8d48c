/*
 * Casts a ray through the screen centre on each update and lets that one answer drive both the
 * crosshair colour and automatic fire. start has to run before update, since it supplies the
 * physics world and the centre point the ray needs. The tint is applied before the firing checks,
 * so it stays current even when auto-shoot is off or there is no avatar.
 */
#include "view/make_cross_hair_red.h"

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_brain.h"  // soldier_health.h needs the complete brain type
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/weapon_rack.h"

void MakeCrossHairRed::start() {
  const engine::Screen& screen = world().service<engine::Screen>();
  // Integer division keeps the centre on a whole pixel: a width of 1281 gives 640.
  screen_width_mid = static_cast<float>(screen.width / 2);
  screen_height_mid = static_cast<float>(screen.height / 2);
  avatar_ = game_object().get<fps::PlayerAvatar>();
  physics_ = &world().service<engine::physics::PhysicsWorld>();
}

bool MakeCrossHairRed::on_enemy() {
  engine::render::Camera* camera = engine::render::Camera::main(world());
  if (!camera) return false;
  const engine::render::Ray ray = camera->screen_point_to_ray({screen_width_mid, screen_height_mid, 0.0f});
  engine::physics::RaycastHit hit;
  if (!physics_->raycast(ray.origin, ray.direction, &hit, range, engine::physics::kDefaultRaycastLayers)) return false;
  if (!hit.object) return false;
  // The ray may strike a child object, so the tag and the health are looked up on the root of its
  // hierarchy.
  engine::GameObject& root = hit.object->root();
  if (!root.compare_tag("Flesh")) return false;
  // A body tagged as flesh without health (a prop, a corpse being removed) is no target.
  const fps::SoldierHealth* health = root.get<fps::SoldierHealth>();
  return health && !health->is_companion;
}

void MakeCrossHairRed::update() {
  const bool enemy = on_enemy();
  if (engine::ui::Image* image = _CrossHairImage.get())
    image->color = enemy ? engine::Color::red() : engine::Color::white();
  if (!enemy || !IsAutoShootAllowed) return;
  fps::PlayerAvatar* avatar = avatar_.get();
  if (!avatar) return;
  // Without a rack the weapon in hand is unknown, so nothing is fired.
  const fps::WeaponRack* rack = avatar->weapon_rack.get();
  if (rack && !rack->current_is_grenade()) avatar->fire_weapon();
}

void MakeCrossHairRed::reflect(engine::Reflect<MakeCrossHairRed>& r) {
  r.name("MakeCrossHairRed");
  r.field("range", &MakeCrossHairRed::range);
  r.field("_CrossHairImage", &MakeCrossHairRed::_CrossHairImage);
  r.field("screen_width_mid", &MakeCrossHairRed::screen_width_mid);
  r.field("screen_height_mid", &MakeCrossHairRed::screen_height_mid);
  r.field("IsAutoShootAllowed", &MakeCrossHairRed::IsAutoShootAllowed);
}
