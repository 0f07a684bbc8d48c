#pragma once
// A sound held in memory: 16-bit interleaved PCM, mono or stereo. Clips are immutable and
// shared; every source playing one keeps it alive.
#include <cstdint>
#include <memory>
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

  // Generated sounds, mono.
  static ClipPtr tone(std::string name, float frequency, float seconds, float amplitude = 0.5f,
                      int sample_rate = 44100);
  // White noise from a fixed seed, so a generated clip is the same on every run.
  static ClipPtr noise(std::string name, float seconds, float amplitude = 0.5f, uint64_t seed = 1,
                       int sample_rate = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float length() const { return length_; }  // seconds at pitch 1
  const std::vector<int16_t>& samples() const { return samples_; }
  uint64_t id() const { return id_; }  // unique per clip for the life of the program

  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sample_rate);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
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
