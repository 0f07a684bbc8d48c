/*
 * Passes listener volume and pause through to the world's AudioSystem, and registers the listener
 * there while it is enabled. No copy is kept here, so listeners in one world share the same
 * values.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/world.h"

namespace engine::audio {

AudioSystem& AudioListener::system() const { return world().service<AudioSystem>(); }

float AudioListener::volume() const { return system().listener_volume(); }
void AudioListener::set_volume(float v) { system().set_listener_volume(v); }
bool AudioListener::pause() const { return system().paused(); }
void AudioListener::set_pause(bool p) { system().set_paused(p); }

void AudioListener::on_enable() { system().add_listener(*this); }
void AudioListener::on_disable() { system().remove_listener(*this); }

void AudioListener::reflect(Reflect<AudioListener>& r) {
  using L = AudioListener;
  r.name("AudioListener");
  // These are properties, not fields, because the component has no member to bind.
  r.property<float>("volume", [](L& l) { return l.volume(); }, [](L& l, float v) { l.set_volume(v); });
  r.property<bool>("pause", [](L& l) { return l.pause(); }, [](L& l, bool p) { l.set_pause(p); });
}

}  // namespace engine::audio
