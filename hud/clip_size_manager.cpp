#include "hud/clip_size_manager.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "mission/game_data.h"

void clip_size_manager::start() {
  const game_data* data = game_data::Instance();
  const int clip = data ? data->ist_clip_size : 0;
  last_time_bullets = clip;
  set_bullet_active(clip);
}

void clip_size_manager::set_bullet_active(int numbers) {
  if (numbers < last_time_bullets) {
    if (engine::GameObject* anim = fired_bullet_anim.get()) {
      // Shown again from the start when the previous case is still in flight.
      if (anim->active_self()) anim->set_active(false);
      anim->set_active(true);
    }
  }
  for (size_t k = 1; k < bullets.size(); ++k)
    if (engine::GameObject* bullet = bullets[k].get()) bullet->set_active(numbers >= static_cast<int>(k));
  // Compared with the previous call, so only a drop plays the animation: a repeated or
  // refilled count does not.
  last_time_bullets = numbers;
}

void clip_size_manager::reflect(engine::Reflect<clip_size_manager>& r) {
  r.name("clip_size_manager");
  r.field("bullets", &clip_size_manager::bullets);
  r.field("fired_bullet_anim", &clip_size_manager::fired_bullet_anim);
  r.field("last_time_bullets", &clip_size_manager::last_time_bullets);
  r.method("set_bullet_active", &clip_size_manager::set_bullet_active);
}
