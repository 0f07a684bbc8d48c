#include "engine/audio/baked_clip.h"

#include <cstring>
#include <vector>

#include "engine/bake_cache.h"
#include "engine/log.h"

namespace engine::audio {
namespace {

// Stored as: channels, sample rate, the length of the name, the name, the samples.
struct Header {
  int32_t channels;
  int32_t sample_rate;
  uint32_t name_bytes;
};

ClipPtr decode(std::string_view file_name, const std::vector<uint8_t>& bytes) {
  Header h;
  if (bytes.size() < sizeof(h)) return nullptr;
  std::memcpy(&h, bytes.data(), sizeof(h));
  const size_t rest = bytes.size() - sizeof(h);
  if (h.name_bytes > rest || (rest - h.name_bytes) % sizeof(int16_t) != 0 || (h.channels != 1 && h.channels != 2) ||
      h.sample_rate <= 0 || h.sample_rate > AudioClip::kMaxSampleRate) {
    log_info("bake cache: ", file_name, " does not hold a sound; making it again");
    return nullptr;
  }
  std::string name(reinterpret_cast<const char*>(bytes.data()) + sizeof(h), h.name_bytes);
  std::vector<int16_t> samples((rest - h.name_bytes) / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data() + sizeof(h) + h.name_bytes, samples.size() * sizeof(int16_t));
  if (samples.empty() || samples.size() % static_cast<size_t>(h.channels) != 0 ||
      samples.size() / static_cast<size_t>(h.channels) > AudioClip::kMaxFrames)
    return nullptr;
  return AudioClip::from_samples(std::move(name), std::move(samples), h.channels, h.sample_rate);
}

}  // namespace

ClipPtr baked_clip(const BakeCache& cache, std::string_view name, std::string_view input,
                   const std::function<ClipPtr()>& make) {
  if (auto bytes = cache.find(name, input))
    if (ClipPtr clip = decode(cache.path_for(name), *bytes)) return clip;
  ClipPtr clip = make();
  if (!clip) return clip;
  const Header h{clip->channels(), clip->sample_rate(), static_cast<uint32_t>(clip->name().size())};
  const auto& samples = clip->samples();
  std::vector<uint8_t> bytes(sizeof(h) + h.name_bytes + samples.size() * sizeof(int16_t));
  std::memcpy(bytes.data(), &h, sizeof(h));
  std::memcpy(bytes.data() + sizeof(h), clip->name().data(), h.name_bytes);
  std::memcpy(bytes.data() + sizeof(h) + h.name_bytes, samples.data(), samples.size() * sizeof(int16_t));
  cache.store(name, input, bytes);
  return clip;
}

ClipPtr baked_clip(std::string_view name, std::string_view input, const std::function<ClipPtr()>& make) {
  return baked_clip(BakeCache::instance(), name, input, make);
}

}  // namespace engine::audio
