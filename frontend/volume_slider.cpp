/*
 * Keeps three places in step: the profile, the slider on screen and a volume in GameManager1. The
 * base class does the work in set_value, and the two derived classes supply only the profile key
 * and the shared variable.
 */
#include "frontend/volume_slider.h"

#include <algorithm>

#include "engine/prefs/profile_store.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/slider.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager1.h"

using engine::prefs::ProfileStore;

namespace {
constexpr float kDefaultVolume = 0.5f;
}

void volume_slider::set_value() {
  ProfileStore* store = ProfileStore::current();
  float v = kDefaultVolume;
  if (store) {
    if (store->has_key(key()))
      v = std::clamp(store->get_float(key(), kDefaultVolume), 0.0f, 1.0f);
    else
      store->set_float(key(), kDefaultVolume);
  }
  // Set without notifying, as on_slider_change itself calls set_value and a notification would
  // lead back into it.
  if (engine::ui::Slider* s = sen_slider.get()) s->set_value_without_notify(v);
  shared_volume() = v;
}

// Stores first, then lets set_value read the value back, so slider and shared volume take what was
// kept: 1.2 becomes 1.
void volume_slider::on_slider_change() {
  const engine::ui::Slider* s = sen_slider.get();
  if (!s) return;
  if (ProfileStore* store = ProfileStore::current()) store->set_float(key(), std::clamp(s->value(), 0.0f, 1.0f));
  set_value();
}

const char* music_value::key() const { return keys::music_value; }
float& music_value::shared_volume() const { return GameManager1::music_volume; }
const char* sound_value::key() const { return keys::sound_value; }
float& sound_value::shared_volume() const { return GameManager1::sound_volume; }

namespace {
// A template because each class registers under its own type, though the members come from the
// base.
template <class T>
void reflect_slider(engine::Reflect<T>& r, const char* name) {
  r.name(name);
  r.field("sen_slider", &T::sen_slider);
  r.method("set_value", &T::set_value);
  r.method("on_slider_change", &T::on_slider_change);
}
}  // namespace

void music_value::reflect(engine::Reflect<music_value>& r) { reflect_slider(r, "music_value"); }
void sound_value::reflect(engine::Reflect<sound_value>& r) { reflect_slider(r, "sound_value"); }
