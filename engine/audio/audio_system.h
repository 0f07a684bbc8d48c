#pragma once
// The audio module of a world (a world service): the voices that are playing, their
// timing, the listener, and the output they go to.
//
// Timing is ours, not the output's, so headless runs are reproducible: a voice advances
// by the frame's unscaled time times its pitch, so sounds keep playing while the game is
// paused at time scale 0, and stand still only while the listener is paused. A non-looping
// voice ends on the first frame that starts at or after its end.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/spatial.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::audio {

class AudioSource;
class AudioListener;
class NullAudioBackend;

enum class BackendKind { Auto, Null, OpenAl };

// The OpenAL Soft output, or null (with `error` set) when no device can be opened.
std::unique_ptr<AudioBackend> make_openal_backend(std::string& error, bool accept_silent_device);

class AudioSystem final : public System {
 public:
  static constexpr size_t kMaxVoices = 256;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Which output worlds made from now on use. The environment variable RAVELIN_AUDIO
  // ("null", "openal", "auto") overrides it. Null by default, so headless runs and tests
  // never touch a sound card; the windowed program asks for Auto, which falls back to
  // null when no device opens.
  static void set_backend_preference(BackendKind kind);
  static BackendKind backend_preference();
  static std::unique_ptr<AudioBackend> make_backend(BackendKind kind);

  AudioBackend& backend() { return *backend_; }
  std::string_view backend_name() const { return backend_->name(); }
  NullAudioBackend* null_backend() const;  // the record; null when rendering for real
  // Swaps the output; playing voices carry on in the new one from where they are.
  void use_backend(std::unique_ptr<AudioBackend> backend);

  // Listener-wide settings.
  void set_listener_volume(float volume);  // clamped to [0, 1]
  float listener_volume() const { return listener_volume_; }
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  // A fully 3D sound at a fixed point with default roll-off, owned by no source.
  void play_clip_at_point(const ClipPtr& clip, const Vec3& position, float volume = 1.0f);

  // What is playing.
  struct Voice {
    bool active = false;
    VoiceId id = 0;
    ClipPtr clip;
    AudioSource* source = nullptr;  // none for a sound at a point
    bool one_shot = false;
    bool loop = false;
    bool paused = false;  // by its source
    float volume_scale = 1.0f;
    double clip_time = 0.0;  // seconds into the clip
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    bool has_position = false;
    VoiceParams params;
  };
  size_t active_voices() const { return active_count_; }
  const Voice* main_voice(const AudioSource& source) const;
  const std::vector<Voice>& voices() const { return voices_; }  // inactive slots included

  void begin_frame(World&) override;
  void after_late_update(World&) override;
  int order() const override { return 1000; }  // after anything that moves objects

 private:
  friend class AudioSource;
  friend class AudioListener;

  VoiceId start_voice(AudioSource* source, const ClipPtr& clip, bool one_shot, float volume_scale);
  void stop_voice(Voice& v);
  void stop_source(AudioSource& source, bool main_only);
  void pause_source(AudioSource& source, bool paused);
  void set_main_loop(AudioSource& source, bool loop);
  void source_event(SourceEvent e, AudioSource& source);
  void add_listener(AudioListener& l);
  void remove_listener(AudioListener& l);
  void compute(Voice& v, float dt);
  void update_listener(float dt);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<VoiceId> free_;
  size_t active_count_ = 0;
  std::vector<AudioListener*> listeners_;
  float listener_volume_ = 1.0f;
  bool paused_ = false;
  Vec3 listener_position_{0.0f};
  Quat listener_rotation_{1, 0, 0, 0};
  Vec3 listener_velocity_{0.0f};
  bool listener_has_position_ = false;
};

}  // namespace engine::audio
