/*
 * Starts the audio source found beside it, also through the reflected method; without a source the
 * call does nothing.
 */
#include "hud/footer_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/reflect.h"

void FooterSound::PLaySound() {
  if (auto* source = game_object().get<engine::audio::AudioSource>()) source->play();
}

void FooterSound::reflect(engine::Reflect<FooterSound>& r) {
  r.name("FooterSound");
  r.method("PLaySound", &FooterSound::PLaySound);
}
