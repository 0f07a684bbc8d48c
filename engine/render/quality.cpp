/*
 * Keeps the program-wide tier and turns it into render settings. set_quality only stores the
 * value, so a world's settings change when apply_quality next runs on it.
 */
#include "engine/render/quality.h"

#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/world.h"

namespace engine::render {
namespace {
Quality g_quality = Quality::High;
}

Quality quality() { return g_quality; }
void set_quality(Quality q) { g_quality = q; }

std::optional<Quality> quality_named(std::string_view name) {
  if (name == "low") return Quality::Low;
  if (name == "medium") return Quality::Medium;
  if (name == "high") return Quality::High;
  return std::nullopt;
}

const char* quality_name(Quality q) {
  switch (q) {
    case Quality::Low:
      return "low";
    case Quality::Medium:
      return "medium";
    case Quality::High:
      // High shares the final return, which also answers for values outside the enum.
      break;
  }
  return "high";
}

// A headless world has no Renderer service, so the answer there is false at any tier.
bool textured_surfaces(World& world) { return g_quality != Quality::Low && world.find_service<Renderer>() != nullptr; }

void apply_quality(World& world) {
  RenderSettings& rs = world.service<RenderSettings>();
  rs.shadows.enabled = g_quality != Quality::Low;
  rs.shadows.resolution = g_quality == Quality::High ? 1536 : 1024;
  rs.shadows.taps = g_quality == Quality::High ? 4 : 1;
  rs.shadows.distance = g_quality == Quality::High ? 70.0f : 45.0f;
  rs.max_anisotropy = g_quality == Quality::High ? 8.0f : 1.0f;
  rs.sky.cloud_cover = g_quality == Quality::Low ? 0.0f : rs.sky.cloud_cover;
}

}  // namespace engine::render
