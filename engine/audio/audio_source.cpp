/*
 * Holds a source's settings and turns play, pause and stop calls into requests to the AudioSystem,
 * which runs the voices. The system pointer is looked up once and cached; until then stop, pause
 * and un_pause do nothing. The voice counts are read here but changed elsewhere. Numeric setters
 * replace non-finite input and then clamp, so the stored settings stay in range.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine::audio {
namespace {

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

AudioSystem& AudioSource::system() {
  if (!system_) system_ = &world().service<AudioSystem>();
  return *system_;
}

void AudioSource::awake() { system(); }

void AudioSource::on_enable() {
  // Runs on each enable, not just the first, so re-enabling the source starts its clip again.
  if (play_on_awake_ && clip_) play();
}

void AudioSource::on_disable() {
  // Skipped when the source has no voices. Unlike stop(), this sends no Stop event.
  if (voices_ > 0) system().stop_source(*this, false);
  // Cleared so that a source disabled while paused does not come back paused.
  paused_ = false;
}

void AudioSource::on_destroy() {
  if (voices_ > 0) system().stop_source(*this, false);
}

void AudioSource::play() {
  if (!is_active_and_enabled()) {
    log_debug("audio: cannot play disabled audio source on '", game_object().name(), "'");
    return;
  }
  AudioSystem& sys = system();
  // The earlier run of the clip is stopped before the pause is lifted, so it is not resumed for a
  // moment.
  sys.stop_source(*this, true);
  if (paused_) {
    paused_ = false;
    sys.pause_source(*this, false);
  }
  // Checked only now, so playing without a clip still stops the old one and lifts a pause.
  if (!clip_) {
    log_debug("audio: play on '", game_object().name(), "' without a clip");
    return;
  }
  main_voice_ = sys.start_voice(this, clip_, false, 1.0f);
}

void AudioSource::play_one_shot(const ClipPtr& clip, float volume_scale) {
  if (!clip) {
    log_debug("audio: play_one_shot on '", game_object().name(), "' without a clip");
    return;
  }
  if (!is_active_and_enabled()) {
    log_debug("audio: cannot play disabled audio source on '", game_object().name(), "'");
    return;
  }
  // A NaN, infinite or negative scale becomes 0, but there is no upper limit, so 2 stays 2. Unlike
  // play(), this does not lift a pause, and the new voice's id is not stored here.
  system().start_voice(this, clip, true, std::max(finite_or(volume_scale, 0.0f), 0.0f));
}

void AudioSource::stop() {
  // Both play calls set system_ before starting a voice, so a null pointer means neither has
  // started one. Past this point the Stop event is sent even if nothing was playing.
  if (!system_) return;
  system_->stop_source(*this, false);
  paused_ = false;
  system_->source_event(SourceEvent::Stop, *this);
}

void AudioSource::pause() {
  // The paused_ test makes repeated calls send one event only. A silent source can still be marked
  // paused.
  if (!system_ || paused_) return;
  paused_ = true;
  system_->pause_source(*this, true);
  system_->source_event(SourceEvent::Pause, *this);
}

void AudioSource::un_pause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  system_->pause_source(*this, false);
  system_->source_event(SourceEvent::Resume, *this);
}

float AudioSource::time() const {
  if (!system_) return 0.0f;
  const AudioSystem::Voice* v = system_->main_voice(*this);
  return v ? static_cast<float>(v->clip_time) : 0.0f;
}

// Non-finite input is replaced first because clamp would let NaN through. So 1.7 gives 1, but
// infinity gives 0.
void AudioSource::set_volume(float v) { volume_ = std::clamp(finite_or(v, 0.0f), 0.0f, 1.0f); }

// The lower bound keeps pitch above zero: 0 and negative values become 0.01, while NaN becomes 1.
void AudioSource::set_pitch(float p) { pitch_ = std::clamp(finite_or(p, 1.0f), 0.01f, 3.0f); }

void AudioSource::set_mute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  if (system_) system_->source_event(m ? SourceEvent::Mute : SourceEvent::Unmute, *this);
}

void AudioSource::set_loop(bool l) {
  if (l == loop_) return;
  loop_ = l;
  // Tells the system at once, so the change is not left waiting for the next play().
  if (system_) system_->set_main_loop(*this, l);
}

void AudioSource::set_spatial_blend(float b) { spatial_blend_ = std::clamp(finite_or(b, 0.0f), 0.0f, 1.0f); }

void AudioSource::set_doppler_level(float d) { doppler_level_ = std::clamp(finite_or(d, 1.0f), 0.0f, 5.0f); }

void AudioSource::set_min_distance(float d) {
  // Keeps max_distance_ at or above min_distance_ by raising it: with a maximum of 10, a minimum
  // of 20 moves both to 20. Lowering the minimum later does not bring the maximum back down.
  min_distance_ = std::max(finite_or(d, 1.0f), 0.0f);
  if (max_distance_ < min_distance_) max_distance_ = min_distance_;
}

void AudioSource::set_max_distance(float d) {
  // Here the minimum wins: with a minimum of 5, asking for 2 stores 5. When lowering both, set the
  // minimum first.
  max_distance_ = std::max(finite_or(d, 500.0f), min_distance_);
}

void AudioSource::reflect(Reflect<AudioSource>& r) {
  using S = AudioSource;
  r.name("AudioSource");
  r.method("play", &S::play);
  r.method("stop", &S::stop);
  r.method("pause", &S::pause);
  r.method("un_pause", &S::un_pause);
  // Properties write through the setters, so clamping and mute events apply to reflected writes
  // too.
  r.property<ClipPtr>("clip", [](S& s) { return s.clip(); }, [](S& s, ClipPtr c) { s.set_clip(std::move(c)); });
  r.property<float>("volume", [](S& s) { return s.volume(); }, [](S& s, float v) { s.set_volume(v); });
  r.property<float>("pitch", [](S& s) { return s.pitch(); }, [](S& s, float v) { s.set_pitch(v); });
  r.property<bool>("mute", [](S& s) { return s.mute(); }, [](S& s, bool v) { s.set_mute(v); });
  r.property<bool>("loop", [](S& s) { return s.loop(); }, [](S& s, bool v) { s.set_loop(v); });
  r.property<bool>("play_on_awake", [](S& s) { return s.play_on_awake(); },
                   [](S& s, bool v) { s.set_play_on_awake(v); });
  r.property<float>("spatial_blend", [](S& s) { return s.spatial_blend(); },
                    [](S& s, float v) { s.set_spatial_blend(v); });
  r.property<float>("doppler_level", [](S& s) { return s.doppler_level(); },
                    [](S& s, float v) { s.set_doppler_level(v); });
  r.property<float>("min_distance", [](S& s) { return s.min_distance(); },
                    [](S& s, float v) { s.set_min_distance(v); });
  r.property<float>("max_distance", [](S& s) { return s.max_distance(); },
                    [](S& s, float v) { s.set_max_distance(v); });
  r.property<RolloffMode>("rolloff_mode", [](S& s) { return s.rolloff_mode(); },
                          [](S& s, RolloffMode m) { s.set_rolloff_mode(m); });
  r.field("bypass_effects", &S::bypass_effects);
  r.field("bypass_listener_effects", &S::bypass_listener_effects);
  r.field("bypass_reverb_zones", &S::bypass_reverb_zones);
  // No setter is given for these two, since they report playback and are not settings.
  r.property<bool>("is_playing", [](S& s) { return s.is_playing(); }, nullptr);
  r.property<float>("time", [](S& s) { return s.time(); }, nullptr);
}

}  // namespace engine::audio
