/*
 * Keeps a list of the object's audio sources, each with the volume it had when first seen, and
 * rewrites their volume and mute from the current settings on each apply.
 */
#include "frontend/music_sound_on_off.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "frontend/audio_rule.h"

void music_sound_on_off::apply() {
  // Sources come and go with the object's behaviours; the lists keep their capacity, so a
  // steady frame allocates nothing.
  scratch_.clear();
  for (const auto& b : game_object().behaviours())
    if (auto* s = dynamic_cast<engine::audio::AudioSource*>(b.get())) scratch_.push_back(s);
  // Drops sources that were destroyed or are no longer on this object, so the handles left all
  // resolve in the last loop.
  std::erase_if(sources_, [&](const Governed& g) {
    auto* s = g.source.get();
    return !s || std::find(scratch_.begin(), scratch_.end(), s) == scratch_.end();
  });
  // The base volume must be read before the first scaling below.
  for (auto* s : scratch_)
    if (std::none_of(sources_.begin(), sources_.end(), [s](const Governed& g) { return g.source.get() == s; }))
      sources_.push_back({engine::Ref<engine::audio::AudioSource>(*s), s->volume()});

  const frontend::AudioLevel level = isMusic ? frontend::music_level() : frontend::effects_level();
  const float scale = isMusic ? frontend::kMusicScale : 1.0f;
  for (const Governed& g : sources_) {
    auto* s = g.source.get();
    // Computed from the base, not the current volume, which would shrink every frame: 0.9 at music
    // volume 0.5 gives 0.9 * 0.5 / 1.5 = 0.3. A volume set elsewhere later is overwritten.
    s->set_volume(g.base * level.volume * scale);
    s->set_mute(level.silent);
  }
}

void music_sound_on_off::stop_ingame_play_vic() {
  if (!isMusic || !victory_sound) return;
  if (auto* s = game_object().get<engine::audio::AudioSource>()) s->play_one_shot(victory_sound);
}

void music_sound_on_off::reflect(engine::Reflect<music_sound_on_off>& r) {
  r.name("music_sound_on_off");
  r.field("isMusic", &music_sound_on_off::isMusic);
  r.field("victory_sound", &music_sound_on_off::victory_sound);
  r.method("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
  r.method("apply", &music_sound_on_off::apply);
}
