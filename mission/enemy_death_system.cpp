/*
 * Draws one death clip, puts it on the audio source of its own object and plays it when asked. The
 * draw normally happens in start, or in PlaySound if that comes first; further calls replay the
 * clip already set.
 */
#include "mission/enemy_death_system.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/random.h"

void EnemyDeathSystem::take_source() {
  AS = engine::Ref<engine::audio::AudioSource>(game_object().get<engine::audio::AudioSource>());
  if (engine::audio::AudioSource* source = AS.get(); source && !DieClips.empty()) {
    const int i = engine::Random::cosmetic().range(0, static_cast<int>(DieClips.size()));
    source->set_clip(DieClips[static_cast<size_t>(i)]);
  }
}

void EnemyDeathSystem::start() { take_source(); }

void EnemyDeathSystem::PlaySound() {
  // Leaves before touching the source, so a clip it already carried is not played instead.
  if (DieClips.empty()) return;
  // A soldier killed before his first frame has not taken his source yet.
  if (!AS) take_source();
  if (engine::audio::AudioSource* source = AS.get()) source->play();
}

void EnemyDeathSystem::reflect(engine::Reflect<EnemyDeathSystem>& r) {
  r.name("EnemyDeathSystem");
  r.field("DieClips", &EnemyDeathSystem::DieClips);
  r.field("AS", &EnemyDeathSystem::AS);
  r.method("PlaySound", &EnemyDeathSystem::PlaySound);
}
