/*
 * Runs the playing sounds as a table of voices whose index is also the backend's voice id, and
 * keeps each source's voice counts in step with it. A voice begins in start_voice, has its clip
 * time moved on in begin_frame, which also ends or wraps it, and is placed anew in
 * after_late_update, which sends gain, pitch and direction to the backend. Pausing has two layers:
 * one per voice, and one for the listener that a source can opt out of.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine::audio {
namespace {

BackendKind g_preference = BackendKind::Null;
constexpr double kEndEpsilon = 1e-6;  // sums of frame times land a hair short of whole seconds

// Velocity from the move since last frame; a jump faster than half the speed of sound is
// a teleport (a respawn, a scene change), not motion to shift the pitch for.
Vec3 velocity_of(const Vec3& from, const Vec3& to, float dt) {
  if (!(dt > 0.0f)) return Vec3(0.0f);
  const Vec3 v = (to - from) / dt;
  return glm::length(v) > kSpeedOfSound * 0.5f ? Vec3(0.0f) : v;
}

}  // namespace

void AudioSystem::set_backend_preference(BackendKind kind) { g_preference = kind; }

// The environment variable wins over the set preference; an unknown value is logged and the
// preference used. The constructor asks once, so a preference set later affects only systems made
// afterwards.
BackendKind AudioSystem::backend_preference() {
  if (const char* env = std::getenv("RAVELIN_AUDIO"); env && *env) {
    const std::string_view v(env);
    if (v == "null") return BackendKind::Null;
    if (v == "openal") return BackendKind::OpenAl;
    if (v == "auto") return BackendKind::Auto;
    log_warning("audio: RAVELIN_AUDIO='", v, "' is not one of null, openal, auto; ignored");
  }
  return g_preference;
}

// Falls back to the null output when OpenAL cannot be made, so the result is never null; only an
// explicit OpenAL request logs that as an error.
std::unique_ptr<AudioBackend> AudioSystem::make_backend(BackendKind kind) {
  if (kind == BackendKind::Null) return std::make_unique<NullAudioBackend>();
  std::string error;
  if (auto b = make_openal_backend(error, kind == BackendKind::OpenAl)) return b;
  if (kind == BackendKind::OpenAl)
    log_error("audio: OpenAL output requested but unavailable (", error, "); using the null output");
  else
    log_info("audio: no sound device (", error, "); the game plays without sound");
  return std::make_unique<NullAudioBackend>();
}

AudioSystem::AudioSystem(World& world) : world_(world), backend_(make_backend(backend_preference())) {
  voices_.reserve(64);
  free_.reserve(64);
  listeners_.reserve(4);
  log_debug("audio: output '", backend_->name(), "'");
}

AudioSystem::~AudioSystem() {
  for (Voice& v : voices_)
    if (v.active) stop_voice(v);
}

NullAudioBackend* AudioSystem::null_backend() const { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

// Moves the live voices to another output: the old one stops them, the new one starts them under
// the same ids at their current clip time. Table and source counts stay as they are, so
// main_voice_ remains valid. A null backend is ignored.
void AudioSystem::use_backend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (Voice& v : voices_)
    if (v.active) backend_->stop(v.id);
  backend_ = std::move(backend);
  backend_->set_listener_gain(listener_volume_);
  for (Voice& v : voices_) {
    if (!v.active) continue;
    VoiceStart s;
    s.clip = v.clip;
    s.params = v.params;
    s.loop = v.loop;
    s.offset = static_cast<float>(v.clip_time);
    s.one_shot = v.one_shot;
    s.volume_scale = v.volume_scale;
    s.game_time = world_.time().time;
    if (v.source) {
      s.volume = v.source->volume();
      s.requested_pitch = v.source->pitch();
      s.muted = v.source->mute();
      s.object = ObjectRef(&v.source->game_object());
      s.source = BehaviourRef(v.source);
    }
    backend_->start(v.id, s);
    if (v.paused || (paused_ && !(v.source && v.source->ignore_listener_pause()))) backend_->set_voice_paused(v.id, true);
  }
}

void AudioSystem::set_listener_volume(float volume) {
  listener_volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  backend_->set_listener_gain(listener_volume_);
}

// Leaves Voice::paused and the sources' counts alone, so is_playing() stays true under a listener
// pause, and a voice its source paused stays paused when the listener resumes.
void AudioSystem::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (Voice& v : voices_)
    if (v.active && !v.paused && !(v.source && v.source->ignore_listener_pause()))
      backend_->set_voice_paused(v.id, paused);
}

void AudioSystem::play_clip_at_point(const ClipPtr& clip, const Vec3& position, float volume) {
  if (!clip) return;
  VoiceId id = start_voice(nullptr, clip, true, std::max(volume, 0.0f));
  if (id == AudioSource::kNoVoice) return;
  voices_[id].position = position;
  voices_[id].has_position = true;
}

const AudioSystem::Voice* AudioSystem::main_voice(const AudioSource& source) const {
  return source.main_voice_ == AudioSource::kNoVoice ? nullptr : &voices_[source.main_voice_];
}

// Takes the most recently freed slot, else grows the table; when it is full the new sound is
// dropped and nothing playing is cut off. It does not set main_voice_, it only returns the id.
VoiceId AudioSystem::start_voice(AudioSource* source, const ClipPtr& clip, bool one_shot, float volume_scale) {
  VoiceId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else if (voices_.size() < kMaxVoices) {
    id = static_cast<VoiceId>(voices_.size());
    voices_.emplace_back();
  } else {
    log_debug("audio: all ", kMaxVoices, " voices busy; '", clip->name(), "' dropped");
    return AudioSource::kNoVoice;
  }
  Voice& v = voices_[id];
  v = Voice{};
  v.active = true;
  v.id = id;
  v.clip = clip;
  v.source = source;
  v.one_shot = one_shot;
  v.loop = !one_shot && source && source->loop();
  v.volume_scale = volume_scale;
  if (source) {
    v.position = source->transform().position();
    v.has_position = true;
  }
  ++active_count_;
  compute(v, 0.0f);

  VoiceStart s;
  s.clip = clip;
  s.params = v.params;
  s.loop = v.loop;
  s.one_shot = one_shot;
  s.volume_scale = volume_scale;
  s.game_time = world_.time().time;
  if (source) {
    s.volume = source->volume();
    s.requested_pitch = source->pitch();
    s.muted = source->mute();
    s.object = ObjectRef(&source->game_object());
    s.source = BehaviourRef(source);
    ++source->voices_;
    ++source->playing_voices_;
  }
  backend_->start(id, s);
  // Voice::paused stays false here, so set_paused(false) lets the voice go; begin_frame holds its
  // clip time meanwhile.
  if (paused_ && !(source && source->ignore_listener_pause())) backend_->set_voice_paused(id, true);
  return id;
}

// Call only on an active voice: a second call would put the id in free_ twice and two sounds would
// share a slot. The slot stays in voices_, so loops over the table may call this as they go.
void AudioSystem::stop_voice(Voice& v) {
  backend_->stop(v.id);
  if (AudioSource* s = v.source) {
    --s->voices_;
    if (!v.paused) --s->playing_voices_;
    if (s->main_voice_ == v.id) s->main_voice_ = AudioSource::kNoVoice;
  }
  v.active = false;
  v.clip.reset();
  v.source = nullptr;
  --active_count_;
  free_.push_back(v.id);
}

void AudioSystem::stop_source(AudioSource& source, bool main_only) {
  if (main_only) {
    if (source.main_voice_ != AudioSource::kNoVoice) stop_voice(voices_[source.main_voice_]);
    return;
  }
  for (Voice& v : voices_) {
    if (source.voices_ == 0) break;
    if (v.active && v.source == &source) stop_voice(v);
  }
}

void AudioSystem::pause_source(AudioSource& source, bool paused) {
  for (Voice& v : voices_) {
    if (!v.active || v.source != &source || v.paused == paused) continue;
    v.paused = paused;
    source.playing_voices_ += paused ? -1 : 1;
    // Under a listener pause the backend already holds the voice, so only the flag changes, and
    // set_paused(false) reads it later to decide what resumes.
    if (!paused_ || source.ignore_listener_pause()) backend_->set_voice_paused(v.id, paused);
  }
}

void AudioSystem::set_main_loop(AudioSource& source, bool loop) {
  if (source.main_voice_ == AudioSource::kNoVoice) return;
  Voice& v = voices_[source.main_voice_];
  v.loop = loop;
  backend_->set_voice_loop(v.id, loop);
}

void AudioSystem::source_event(SourceEvent e, AudioSource& source) {
  backend_->source_event(e, BehaviourRef(&source), ObjectRef(&source.game_object()), world_.time().time);
}

// Removing first prevents duplicates and makes a re-enabled listener the newest.
void AudioSystem::add_listener(AudioListener& l) {
  remove_listener(l);
  listeners_.push_back(&l);
  if (listeners_.size() > 1)
    log_debug("audio: ", listeners_.size(), " audio listeners enabled; the newest on '", l.game_object().name(),
              "' is used");
  // The step from the old listener's place to the new one is not motion, so the next update gives
  // zero velocity.
  listener_has_position_ = false;
}

void AudioSystem::remove_listener(AudioListener& l) {
  std::erase(listeners_, &l);
}

// Without a listener the ears are at the origin, unrotated. The velocity must be taken before the
// stored position is overwritten.
void AudioSystem::update_listener(float dt) {
  Vec3 pos(0.0f);
  Quat rot(1, 0, 0, 0);
  if (AudioListener* l = listener()) {
    pos = l->transform().position();
    rot = l->transform().rotation();
  }
  listener_velocity_ = listener_has_position_ ? velocity_of(listener_position_, pos, dt) : Vec3(0.0f);
  listener_position_ = pos;
  listener_rotation_ = rot;
  listener_has_position_ = true;
}

void AudioSystem::compute(Voice& v, float dt) {
  const AudioSource* s = v.source;
  Vec3 pos = v.position;
  if (s) {
    pos = s->transform().position();
    v.velocity = v.has_position ? velocity_of(v.position, pos, dt) : Vec3(0.0f);
    v.position = pos;
    v.has_position = true;
  }
  const float blend = s ? s->spatial_blend() : 1.0f;
  // Muting zeroes the gain but leaves the voice running, so unmuting picks up where the clip has
  // got to.
  const float volume = s ? (s->mute() ? 0.0f : s->volume()) : 1.0f;
  const Vec3 offset = pos - listener_position_;
  const float attenuation =
      s ? distance_attenuation(s->rolloff_mode(), s->min_distance(), s->max_distance(), glm::length(offset))
        : distance_attenuation(RolloffMode::Logarithmic, 1.0f, 500.0f, glm::length(offset));
  v.params.gain = volume * v.volume_scale * blended_attenuation(attenuation, blend);
  const float doppler = doppler_factor((s ? s->doppler_level() : 1.0f) * blend, pos, v.velocity, listener_position_,
                                       listener_velocity_);
  v.params.pitch = (s ? s->pitch() : 1.0f) * doppler;
  v.params.direction = pan_direction(glm::inverse(listener_rotation_) * offset, blend);
}

void AudioSystem::begin_frame(World& world) {
  if (active_count_ == 0) return;
  const double dt = world.time().unscaled_delta_time;
  for (Voice& v : voices_) {
    if (!v.active || v.paused) continue;
    if (paused_ && !(v.source && v.source->ignore_listener_pause())) continue;
    // Clip time runs at the pitch last computed, Doppler included: 0.02 s at pitch 1.5 moves it
    // 0.03 s.
    v.clip_time += dt * v.params.pitch;
    const double length = v.clip->length();
    if (v.clip_time + kEndEpsilon < length) continue;
    if (v.loop) {
      // A 1 s loop at 1.01 wraps to 0.01. At 0.9999999 it counts as ended but fmod leaves it
      // unchanged, so the line below sets it to 0.
      v.clip_time = std::fmod(v.clip_time, length);
      if (v.clip_time + kEndEpsilon >= length) v.clip_time = 0.0;
    } else {
      stop_voice(v);
    }
  }
}

void AudioSystem::after_late_update(World& world) {
  const float dt = world.time().unscaled_delta_time;
  // The listener goes first because compute measures against its position, rotation and velocity.
  update_listener(dt);
  for (Voice& v : voices_) {
    if (!v.active) continue;
    // Paused voices are included, so a source that moved meanwhile does not seem to jump on
    // resume.
    compute(v, dt);
    backend_->update(v.id, v.params);
  }
  backend_->end_frame();
}

}  // namespace engine::audio
