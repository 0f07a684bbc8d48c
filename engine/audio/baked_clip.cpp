/*
 * Keeps generated sounds in the bake cache as one block of bytes and turns such a block back into
 * a clip. A request first looks for a stored entry; if its header passes the checks, the clip gets
 * the stored format and length plus a callback that reads the samples later. Otherwise the maker
 * runs, and its result is packed in the same layout and stored for the next request.
 */
#include "engine/audio/baked_clip.h"

#include <cstring>
#include <optional>
#include <string>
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

struct Stored {
  std::string name;
  int channels = 0, sample_rate = 0;
  size_t frames = 0;
  size_t samples_at = 0;
};

// Each check guards the arithmetic after it: the name length is compared with what is left before
// it is subtracted, as the unsigned difference could wrap, and the channel count is known to be 1
// or 2 before anything is divided by it. A 416-byte stereo entry with a 4-byte name leaves 404
// bytes after the 12-byte header, so 200 samples or 100 frames, starting at byte 16.
std::optional<Stored> read_header(std::string_view file_name, const std::vector<uint8_t>& bytes) {
  Header h;
  auto refuse = [&] {
    log_info("bake cache: ", file_name, " does not hold a sound; making it again");
    return std::nullopt;
  };
  if (bytes.size() < sizeof(h)) return refuse();
  std::memcpy(&h, bytes.data(), sizeof(h));
  const size_t rest = bytes.size() - sizeof(h);
  if (h.name_bytes > rest || (rest - h.name_bytes) % sizeof(int16_t) != 0 || (h.channels != 1 && h.channels != 2) ||
      h.sample_rate <= 0 || h.sample_rate > AudioClip::kMaxSampleRate)
    return refuse();
  const size_t samples = (rest - h.name_bytes) / sizeof(int16_t);
  if (samples == 0 || samples % static_cast<size_t>(h.channels) != 0 ||
      samples / static_cast<size_t>(h.channels) > AudioClip::kMaxFrames)
    return refuse();
  Stored s;
  s.name.assign(reinterpret_cast<const char*>(bytes.data()) + sizeof(h), h.name_bytes);
  s.channels = h.channels;
  s.sample_rate = h.sample_rate;
  s.frames = samples / static_cast<size_t>(h.channels);
  s.samples_at = sizeof(h) + h.name_bytes;
  return s;
}

std::vector<int16_t> samples_of(const Stored& s, const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> samples(s.frames * static_cast<size_t>(s.channels));
  std::memcpy(samples.data(), bytes.data() + s.samples_at, samples.size() * sizeof(int16_t));
  return samples;
}

}  // namespace

ClipPtr baked_clip(const BakeCache& cache, std::string_view name, std::string_view input,
                   const std::function<ClipPtr()>& make) {
  // Found: the clip is made with its format and length, and its samples are read again
  // when it is first played (a sound never played holds none).
  if (auto bytes = cache.find(name, input))
    if (std::optional<Stored> stored = read_header(cache.path_for(name), *bytes)) {
      // May run long after the caller's views and cache are gone, so it owns copies of what it
      // needs and builds its own cache from them.
      auto source = [identity = cache.identity(), folder = cache.folder(), file = std::string(name),
                     in = std::string(input), layout = *stored]() -> std::optional<std::vector<int16_t>> {
        BakeCache again(identity);
        again.set_folder(folder);
        auto bytes = again.find(file, in);
        if (!bytes) return std::nullopt;
        std::optional<Stored> now = read_header(again.path_for(file), *bytes);
        // The clip was handed out with this format and length, so an entry since replaced by one
        // of another shape is refused.
        if (!now || now->channels != layout.channels || now->sample_rate != layout.sample_rate ||
            now->frames != layout.frames)
          return std::nullopt;
        return samples_of(*now, *bytes);
      };
      return AudioClip::on_demand(stored->name, stored->frames, stored->channels, stored->sample_rate,
                                  std::move(source));
    }
  ClipPtr clip = make();
  // A failed make stores nothing, so the next request tries again.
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
