#pragma once
// What the audio system asks of a sound output. The system owns timing and the 3D maths
// (spatial.h); a backend only renders voices with the gain, pitch and direction it is
// given. Voices of the system and of the backend correspond one to one.
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::audio {

using VoiceId = uint32_t;

// Per-frame parameters of a voice, everything already applied (volume, mute, roll-off,
// Doppler, listener volume excepted).
struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  Vec3 direction{0.0f, 0.0f, 1.0f};  // listener space, unit length; straight ahead is centred
};

struct VoiceStart {
  ClipPtr clip;
  VoiceParams params;
  bool loop = false;
  float offset = 0.0f;  // seconds into the clip
  // What the game asked for, for the headless record.
  bool one_shot = false;
  float volume = 1.0f;        // source volume when played
  float volume_scale = 1.0f;  // the one-shot scale (1 for play)
  float requested_pitch = 1.0f;
  bool muted = false;
  double game_time = 0.0;
  ObjectRef object;
  BehaviourRef source;
};

// Source-level happenings that change no voice by themselves but a test may look for.
enum class SourceEvent { Stop, Pause, Resume, Mute, Unmute };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  virtual void start(VoiceId id, const VoiceStart& start) = 0;
  virtual void update(VoiceId id, const VoiceParams& params) = 0;
  virtual void stop(VoiceId id) = 0;  // also when a clip ran out
  virtual void set_voice_paused(VoiceId id, bool paused) = 0;
  virtual void set_voice_loop(VoiceId id, bool loop) = 0;
  virtual void set_listener_gain(float gain) = 0;
  virtual void source_event(SourceEvent, const BehaviourRef& /*source*/, const ObjectRef& /*object*/,
                            double /*game_time*/) {}
  virtual void end_frame() {}  // after the frame's changes, for batching
};

}  // namespace engine::audio
