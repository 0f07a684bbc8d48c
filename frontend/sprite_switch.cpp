/*
 * Chooses between two sprites by a setting in the profile. Both swap methods and start go through
 * show, which reads the stored value afresh and toggles nothing itself, so a new setting must be
 * stored before a swap method is called.
 */
#include "frontend/sprite_switch.h"

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "frontend/profile_keys.h"

void sprite_switch::start() {
  if (!image_com) image_com = game_object().get<engine::ui::Image>();
  show(is_music ? keys::Music : keys::Sound);
}

void sprite_switch::sprite_swap() { show(keys::Music); }
void sprite_switch::sprite_swap2() { show(keys::Sound); }

void sprite_switch::show(const char* key) {
  const auto* store = engine::prefs::ProfileStore::current();
  // Without a store, or with a value other than keys::muted, the button shows image_1.
  const bool muted = store && store->get_string(key) == keys::muted;
  if (engine::ui::Image* img = image_com.get()) img->sprite = muted ? image_2 : image_1;
}

void sprite_switch::reflect(engine::Reflect<sprite_switch>& r) {
  r.name("sprite_switch");
  r.field("image_com", &sprite_switch::image_com);
  r.field("is_music", &sprite_switch::is_music);
  r.method("sprite_swap", &sprite_switch::sprite_swap);
  r.method("sprite_swap2", &sprite_switch::sprite_swap2);
}
