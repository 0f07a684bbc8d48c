/*
 * Builds sound clips from PCM, floats, generated waves or a function called later, and converts
 * clips to and from named values. The factories check the format before constructing, because the
 * constructors divide by the channel count and the sample rate. A clip made on demand has its
 * length at once and gets its samples inside samples(), which runs the function under a once flag
 * and then drops it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/audio/clip_library.h"
#include "engine/log.h"

namespace engine::audio {
namespace {

std::atomic<uint64_t> g_next_clip_id{1};

// Channels are tested first because the later tests divide by them. Five stereo samples fail, as 5
// % 2 leaves half a frame.
bool valid_format(const std::string& name, size_t samples, int channels, int sample_rate) {
  if (channels != 1 && channels != 2) {
    log_error("audio: clip '", name, "' has ", channels, " channels (only mono and stereo are supported)");
    return false;
  }
  if (sample_rate <= 0 || sample_rate > AudioClip::kMaxSampleRate) {
    log_error("audio: clip '", name, "' has sample rate ", sample_rate, " (out of range)");
    return false;
  }
  if (samples == 0 || samples % static_cast<size_t>(channels) != 0) {
    log_error("audio: clip '", name, "' has ", samples, " samples, not a whole non-zero number of frames");
    return false;
  }
  if (samples / static_cast<size_t>(channels) > AudioClip::kMaxFrames) {
    log_error("audio: clip '", name, "' is too long");
    return false;
  }
  return true;
}

// Full scale is 32767 both ways, so -1 gives -32767, and 0.5 gives 16383.5, rounded away from zero
// to 16384.
int16_t to_pcm(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Zero, negative and NaN lengths give 0 frames, which valid_format refuses. 0.05f s at 44100 Hz
// comes to about 2205.00003; less the bias it rounds up to 2205, not 2206.
size_t frames_for(float seconds, int sample_rate) {
  if (!(seconds > 0.0f) || sample_rate <= 0) return 0;
  // The small bias keeps float seconds such as 0.05 from rounding up a frame.
  const double n = std::ceil(static_cast<double>(seconds) * sample_rate - 1e-3);
  // One frame over the maximum makes valid_format refuse the clip; comparing as double first
  // avoids casting a value too big for size_t.
  return n > static_cast<double>(AudioClip::kMaxFrames) ? AudioClip::kMaxFrames + 1 : static_cast<size_t>(n);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<size_t>(channels)),
      channels_(channels),
      sample_rate_(sample_rate),
      length_(static_cast<float>(static_cast<double>(frames_) / sample_rate)),
      id_(g_next_clip_id.fetch_add(1)) {}

AudioClip::AudioClip(std::string name, size_t frames, int channels, int sample_rate, SampleSource source)
    : name_(std::move(name)),
      source_(std::move(source)),
      loaded_(false),
      frames_(frames),
      channels_(channels),
      sample_rate_(sample_rate),
      length_(static_cast<float>(static_cast<double>(frames_) / sample_rate)),
      id_(g_next_clip_id.fetch_add(1)) {}

// Concurrent first callers wait until one has filled samples_. If the source throws, the once flag
// stays unset and source_ is kept, so the next call tries again.
const std::vector<int16_t>& AudioClip::samples() const {
  std::call_once(made_, [this] {
    if (!source_) return;
    std::optional<std::vector<int16_t>> made = source_();
    source_ = nullptr;
    const size_t wanted = frames_ * static_cast<size_t>(channels_);
    if (made && made->size() == wanted) {
      samples_ = std::move(*made);
    } else {
      // The length was promised to everything timing this clip: it plays as silence.
      log_error("audio: the samples of clip '", name_, "' could not be made",
                made ? " (their length changed)" : "", "; it plays silent");
      samples_.assign(wanted, 0);
    }
    // Stored last, with release, so a thread that sees samples_loaded() true also sees the
    // finished samples.
    loaded_.store(true, std::memory_order_release);
  });
  return samples_;
}

ClipPtr AudioClip::from_samples(std::string name, std::vector<int16_t> samples, int channels, int sample_rate) {
  if (!valid_format(name, samples.size(), channels, sample_rate)) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sample_rate);
}

ClipPtr AudioClip::on_demand(std::string name, size_t frames, int channels, int sample_rate, SampleSource source) {
  if (!source) {
    log_error("audio: clip '", name, "' has nothing to make its samples");
    return nullptr;
  }
  // Tested before the multiplication below, which a huge frame count could overflow.
  if (frames > AudioClip::kMaxFrames) {
    log_error("audio: clip '", name, "' is too long");
    return nullptr;
  }
  if (!valid_format(name, frames * static_cast<size_t>(std::max(channels, 1)), channels, sample_rate)) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), frames, channels, sample_rate, std::move(source));
}

ClipPtr AudioClip::from_float_samples(std::string name, std::span<const float> samples, int channels,
                                      int sample_rate) {
  if (!valid_format(name, samples.size(), channels, sample_rate)) return nullptr;
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), to_pcm);
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), channels, sample_rate);
}

ClipPtr AudioClip::tone(std::string name, float frequency, float seconds, float amplitude, int sample_rate) {
  const size_t n = frames_for(seconds, sample_rate);
  if (!valid_format(name, n, 1, sample_rate)) return nullptr;
  std::vector<int16_t> pcm(n);
  // Phase step per sample in radians: 441 Hz at 44100 Hz gives a cycle of 100 samples.
  const double step = 2.0 * std::numbers::pi * frequency / sample_rate;
  for (size_t i = 0; i < n; ++i) pcm[i] = to_pcm(amplitude * static_cast<float>(std::sin(step * static_cast<double>(i))));
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), 1, sample_rate);
}

ClipPtr AudioClip::noise(std::string name, float seconds, float amplitude, uint64_t seed, int sample_rate) {
  const size_t n = frames_for(seconds, sample_rate);
  if (!valid_format(name, n, 1, sample_rate)) return nullptr;
  std::vector<int16_t> pcm(n);
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
  uint64_t x = seed ? seed : 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < n; ++i) {
    // xorshift64*: cheap, and independent of the game's seeded generator.
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    const uint64_t r = x * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly and map to [-1, 1): 0 gives -1 and 8388608, the
    // midpoint, gives 0.
    const float u = static_cast<float>(r >> 40) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
    pcm[i] = to_pcm(amplitude * u);
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), 1, sample_rate);
}

}  // namespace engine::audio

namespace engine {

// An empty pointer means no clip was asked for, while nullopt means the value is not a string or
// the library returned no clip for the name.
std::optional<audio::ClipPtr> ValueTraits<audio::ClipPtr>::from(const Value& v) {
  if (v.is_none()) return audio::ClipPtr{};
  const std::string* s = v.as_string();
  if (!s) return std::nullopt;
  if (s->empty() || *s == "none") return audio::ClipPtr{};
  audio::ClipPtr clip = audio::ClipLibrary::instance().get(*s);
  if (!clip) return std::nullopt;
  return clip;
}

// Only the name is written, so reading it back depends on the library finding a clip by that name.
Value ValueTraits<audio::ClipPtr>::to(const audio::ClipPtr& v) {
  if (!v) return Value{};
  return v->name();
}

}  // namespace engine
