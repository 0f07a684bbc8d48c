/*
 * Starts the object's audio source at a fixed volume and swaps its clip on request; an object
 * without a source is left alone.
 */
#include "frontend/ingame_music.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/reflect.h"

namespace {
constexpr float kMusicVolume = 0.3f;
}

void ingame_music::start() {
  auto* s = game_object().get<engine::audio::AudioSource>();
  if (!s) return;
  // A clip already on the source is kept in preference to clip1.
  if (!s->clip()) s->set_clip(clip1);
  s->set_volume(kMusicVolume);
  s->play();
}

void ingame_music::change_music(int i) {
  auto* s = game_object().get<engine::audio::AudioSource>();
  if (!s) return;
  s->stop();
  // Any number other than 1 selects clip2.
  s->set_clip(i == 1 ? clip1 : clip2);
  s->play();
}

void ingame_music::reflect(engine::Reflect<ingame_music>& r) {
  r.name("ingame_music");
  r.field("clip1", &ingame_music::clip1);
  r.field("clip2", &ingame_music::clip2);
  r.method("change_music", &ingame_music::change_music);
}
