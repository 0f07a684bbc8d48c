#pragma once
// A sound emitter on a scene object. `play` plays the source's clip (restarting it);
// `play_one_shot` layers a clip on top, which `stop` and `pause` also reach. The 3D
// position is the object's, read every frame.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial.h"
#include "engine/behaviour.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  // Playing needs the source enabled and its object active; otherwise nothing plays.
  void play();
  void play_one_shot(const ClipPtr& clip, float volume_scale = 1.0f);
  void stop();       // every voice of this source
  void pause();      // every voice of this source
  void un_pause();
  // True while a voice of this source (its clip or a one-shot) plays and is not paused.
  bool is_playing() const { return playing_voices_ > 0; }
  float time() const;  // seconds into the clip of `play`, 0 when it is not playing

  const ClipPtr& clip() const { return clip_; }
  void set_clip(ClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void set_volume(float v);  // [0, 1]
  float pitch() const { return pitch_; }
  void set_pitch(float p);  // [0.01, 3]; reverse play is not supported
  bool mute() const { return mute_; }
  void set_mute(bool m);
  bool loop() const { return loop_; }
  void set_loop(bool l);
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool p) { play_on_awake_ = p; }
  bool ignore_listener_pause() const { return ignore_listener_pause_; }
  void set_ignore_listener_pause(bool i) { ignore_listener_pause_ = i; }

  // 3D settings.
  float spatial_blend() const { return spatial_blend_; }
  void set_spatial_blend(float b);  // 0 = 2D, 1 = 3D
  float doppler_level() const { return doppler_level_; }
  void set_doppler_level(float d);  // [0, 5]
  float min_distance() const { return min_distance_; }
  void set_min_distance(float d);
  float max_distance() const { return max_distance_; }
  void set_max_distance(float d);
  RolloffMode rolloff_mode() const { return rolloff_mode_; }
  void set_rolloff_mode(RolloffMode m) { rolloff_mode_ = m; }

  // Kept as state: our outputs have no effects chain to bypass.
  bool bypass_effects = false;
  bool bypass_listener_effects = false;
  bool bypass_reverb_zones = false;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  static void reflect(Reflect<AudioSource>& r);

 private:
  friend class AudioSystem;
  AudioSystem& system();

  AudioSystem* system_ = nullptr;
  ClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool play_on_awake_ = true;
  bool ignore_listener_pause_ = false;
  float spatial_blend_ = 0.0f;
  float doppler_level_ = 1.0f;
  float min_distance_ = 1.0f;
  float max_distance_ = 500.0f;
  RolloffMode rolloff_mode_ = RolloffMode::Logarithmic;

  // Kept by the system.
  static constexpr VoiceId kNoVoice = UINT32_MAX;
  VoiceId main_voice_ = kNoVoice;
  int voices_ = 0;
  int playing_voices_ = 0;
  bool paused_ = false;
};

}  // namespace engine::audio
