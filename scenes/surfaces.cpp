#include "scenes/surfaces.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/bake_cache.h"
#include "engine/render/quality.h"
#include "engine/render/texture_synth.h"

namespace scenes {
namespace {

using engine::render::Pattern;

struct SurfaceInfo {
  const char* name;
  Pattern pattern;
  float contrast;
  float scale;
  float tiling;   // metres a repeat; 0: the mesh's own uvs (one picture a face)
  float contact;  // height of the shade at the foot of vertical faces
  uint32_t seed;
};

// Contrast and scale are chosen by eye at the mission's viewing distances: the ground is
// seen far and wide, so its grain is soft and large; walls are close, so theirs is finer.
constexpr std::array<SurfaceInfo, 18> kSurfaces = {{
    {"plain", Pattern::Grain, 0.0f, 1.0f, 0.0f, 0.0f, 0},
    {"grass", Pattern::Grass, 1.0f, 1.5f, 3.5f, 0.0f, 11},
    {"dirt", Pattern::Grain, 1.2f, 1.5f, 4.0f, 0.0f, 12},
    {"sand", Pattern::Grain, 0.7f, 2.0f, 5.0f, 0.0f, 13},
    {"asphalt", Pattern::Speckle, 0.8f, 1.0f, 3.0f, 0.0f, 14},
    {"rock", Pattern::Grain, 1.6f, 2.0f, 2.5f, 0.5f, 15},
    {"plaster", Pattern::Grain, 0.8f, 2.0f, 2.5f, 0.9f, 16},
    {"brick", Pattern::Bricks, 1.0f, 4.0f, 1.6f, 0.8f, 17},
    {"concrete", Pattern::Speckle, 0.6f, 1.0f, 3.0f, 0.9f, 18},
    {"corrugated", Pattern::Corrugated, 1.0f, 4.0f, 2.0f, 0.8f, 19},
    {"roof_tiles", Pattern::RoofTiles, 1.0f, 3.0f, 2.0f, 0.0f, 20},
    {"metal_roof", Pattern::Corrugated, 0.7f, 3.0f, 2.0f, 0.0f, 21},
    {"planks", Pattern::Planks, 1.0f, 6.0f, 2.0f, 0.6f, 22},
    {"crate", Pattern::Crate, 1.0f, 1.0f, 0.0f, 0.4f, 23},
    {"canvas", Pattern::Weave, 1.0f, 2.0f, 1.2f, 0.3f, 24},
    {"sandbag", Pattern::Weave, 1.4f, 1.0f, 0.8f, 0.3f, 25},
    {"foliage", Pattern::Grass, 1.4f, 2.0f, 1.5f, 0.0f, 26},
    {"bark", Pattern::Planks, 1.2f, 12.0f, 1.0f, 0.0f, 27},
}};

const SurfaceInfo& info(Surface s) { return kSurfaces[static_cast<size_t>(s)]; }

// One picture per surface for the whole program, made when first needed.
const engine::TexturePtr& texture_of(Surface s) {
  static std::array<engine::TexturePtr, kSurfaces.size()> made;
  engine::TexturePtr& t = made[static_cast<size_t>(s)];
  if (!t) {
    const SurfaceInfo& i = info(s);
    engine::render::PatternSpec spec;
    spec.pattern = i.pattern;
    spec.size = 128;
    spec.seed = i.seed;
    spec.contrast = i.contrast;
    spec.scale = i.scale;
    // Kept in the bake cache; the pixels are read back from it if asked for after upload.
    const std::string name = std::string("surface_") + i.name;
    const std::string input = std::to_string(static_cast<int>(spec.pattern)) + " " + std::to_string(spec.size) + " " +
                              std::to_string(spec.seed) + " " + std::to_string(spec.contrast) + " " +
                              std::to_string(spec.scale);
    auto make = [name, input, spec] {
      return engine::BakeCache::instance().image(name, input, [&] { return engine::render::synthesize(spec); });
    };
    t = std::make_shared<engine::Texture>(make(), name);
    t->set_pixel_source(make);
    t->wrap = engine::TextureWrap::Repeat;
    t->filter = engine::TextureFilter::Trilinear;
  }
  return t;
}

float mean_of(Surface s) {
  static std::array<float, kSurfaces.size()> means{};
  float& m = means[static_cast<size_t>(s)];
  if (m <= 0.0f) m = engine::render::mean_brightness(texture_of(s)->image());
  return m;
}

}  // namespace

std::optional<Surface> surface_named(std::string_view name) {
  for (size_t i = 0; i < kSurfaces.size(); ++i)
    if (name == kSurfaces[i].name) return static_cast<Surface>(i);
  return std::nullopt;
}

const char* surface_name(Surface surface) { return info(surface).name; }

engine::render::MaterialPtr surface_material(engine::World& world, engine::Color c, Surface surface) {
  const bool textured = surface != Surface::Plain && engine::render::textured_surfaces(world);
  static std::map<std::tuple<int, int, int, int, int>, engine::render::MaterialPtr> cache;
  const int kind = textured ? static_cast<int>(surface) : 0;
  auto key = std::make_tuple(int(c.r * 255), int(c.g * 255), int(c.b * 255), int(c.a * 255), kind);
  auto& slot = cache[key];
  if (!slot) {
    slot = std::make_shared<engine::render::Material>(textured ? std::string("Prop_") + surface_name(surface) : "Prop");
    slot->color = c;
    if (textured) {
      const SurfaceInfo& i = info(surface);
      slot->texture = texture_of(surface);
      // The picture darkens on average; the colour is lifted so the palette's tone stays.
      const float lift = 1.0f / std::max(0.5f, mean_of(surface));
      slot->color = {c.r * lift, c.g * lift, c.b * lift, c.a};
      slot->world_tiling = i.tiling;
      slot->contact_shade = i.contact;
    }
  }
  return slot;
}

}  // namespace scenes
