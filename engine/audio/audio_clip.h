#pragma once
// A sound held in memory: 16-bit interleaved PCM, mono or stereo. Clips are immutable and
// shared; every source playing one keeps it alive. A clip may be made before its samples
// (a sound file read when first played): its format and length are known from the start.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine::audio {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kMaxSampleRate = 384000;
  static constexpr size_t kMaxFrames = size_t{1} << 27;  // over 50 minutes at 44.1 kHz

  // Interleaved samples; `samples.size()` must be a multiple of `channels`. Null (with a
  // logged error naming the clip) for an empty clip, a channel count other than 1 or 2 or
  // a sample rate outside (0, 384000].
  static ClipPtr from_samples(std::string name, std::vector<int16_t> samples, int channels, int sample_rate);
  // Float samples in [-1, 1]; values outside are clamped.
  static ClipPtr from_float_samples(std::string name, std::span<const float> samples, int channels,
                                    int sample_rate);

  // A clip whose samples are made by `source` the first time anything asks for them;
  // `frames` and the format are the ones the source gives. Should the source fail then
  // (or give another length), the clip is that long in silence and the fault is logged.
  // Null (logged) for the same faults as from_samples.
  using SampleSource = std::function<std::optional<std::vector<int16_t>>()>;
  static ClipPtr on_demand(std::string name, size_t frames, int channels, int sample_rate, SampleSource source);

  // Generated sounds, mono.
  static ClipPtr tone(std::string name, float frequency, float seconds, float amplitude = 0.5f,
                      int sample_rate = 44100);
  // White noise from a fixed seed, so a generated clip is the same on every run.
  static ClipPtr noise(std::string name, float seconds, float amplitude = 0.5f, uint64_t seed = 1,
                       int sample_rate = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  size_t frames() const { return frames_; }
  float length() const { return length_; }  // seconds at pitch 1
  // Made on the first call for a clip made on demand; safe from any thread.
  const std::vector<int16_t>& samples() const;
  bool samples_loaded() const { return loaded_.load(std::memory_order_acquire); }
  uint64_t id() const { return id_; }  // unique per clip for the life of the program

  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sample_rate);
  AudioClip(std::string name, size_t frames, int channels, int sample_rate, SampleSource source);

 private:
  std::string name_;
  mutable std::once_flag made_;
  mutable SampleSource source_;  // empty once the samples are made
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> loaded_{true};
  size_t frames_;
  int channels_;
  int sample_rate_;
  float length_;
  uint64_t id_;
};

}  // namespace engine::audio

namespace engine {

// Clips in fields and on the console are named: a string resolves through the clip
// library (see clip_library.h); an empty string or none is no clip.
template <>
struct ValueTraits<audio::ClipPtr> {
  static constexpr ValueType type = ValueType::String;
  static std::optional<audio::ClipPtr> from(const Value& v);
  static Value to(const audio::ClipPtr& v);
};

}  // namespace engine
