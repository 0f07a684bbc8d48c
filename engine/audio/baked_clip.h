#pragma once
// Sounds synthesised in code, kept in the bake cache across runs like pictures drawn in
// code (see engine/bake_cache.h).
#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {
class BakeCache;
}

namespace engine::audio {

// The clip stored under `name` from `input`, else made by `make` and stored; the clip
// keeps the name `make` gives it.
ClipPtr baked_clip(std::string_view name, std::string_view input, const std::function<ClipPtr()>& make);
ClipPtr baked_clip(const BakeCache& cache, std::string_view name, std::string_view input,
                   const std::function<ClipPtr()>& make);

}  // namespace engine::audio
