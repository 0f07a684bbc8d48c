#pragma once
// The headless output: renders nothing and keeps a record of what was played, stopped,
// paused and muted, so tests and scripted runs can check the game's sounds. The record
// keeps the newest `capacity` entries; `total()` counts every entry ever made.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

struct AudioRecord {
  enum class Kind { Play, OneShot, Stop, Pause, Resume, Mute, Unmute };
  Kind kind = Kind::Play;
  ClipPtr clip;  // Play and OneShot only
  float volume = 1.0f;
  float volume_scale = 1.0f;
  float pitch = 1.0f;
  bool muted = false;
  bool loop = false;
  double time = 0.0;  // game time
  ObjectRef object;
  BehaviourRef source;

  bool one_shot() const { return kind == Kind::OneShot; }
  std::string_view clip_name() const;  // empty without a clip
};

const char* kind_name(AudioRecord::Kind kind);

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(size_t capacity = 4096);
  std::string_view name() const override { return "null"; }

  void start(VoiceId id, const VoiceStart& start) override;
  void update(VoiceId id, const VoiceParams& params) override;
  void stop(VoiceId id) override;
  void set_voice_paused(VoiceId id, bool paused) override;
  void set_voice_loop(VoiceId, bool) override {}
  void set_listener_gain(float gain) override { listener_gain_ = gain; }
  void source_event(SourceEvent event, const BehaviourRef& source, const ObjectRef& object,
                    double game_time) override;

  // The record, oldest first.
  std::vector<AudioRecord> records() const;
  size_t size() const { return count_; }
  uint64_t total() const { return total_; }
  void clear();
  // Entries of a kind (and clip name when given), in the kept record.
  size_t count(AudioRecord::Kind kind, std::string_view clip = {}) const;
  size_t plays_of(std::string_view clip) const;  // Play and OneShot
  const AudioRecord* last(AudioRecord::Kind kind) const;
  void for_each(const std::function<void(const AudioRecord&)>& fn) const;

  // What the output would render now.
  size_t live_voices() const { return live_count_; }
  const VoiceParams* voice_params(VoiceId id) const;
  float listener_gain() const { return listener_gain_; }

 private:
  void push(AudioRecord&& r);
  const AudioRecord& at(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

  std::vector<AudioRecord> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  uint64_t total_ = 0;
  struct Live {
    bool on = false;
    VoiceParams params;
  };
  std::vector<Live> live_;  // by voice id; ids are small and reused
  size_t live_count_ = 0;
  float listener_gain_ = 1.0f;
};

}  // namespace engine::audio
