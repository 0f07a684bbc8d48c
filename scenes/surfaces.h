#pragma once
// What the map's things are made of: each surface has a picture made in code (grain,
// bricks, planks, corrugation...) that tints by the part's palette colour and repeats by
// world position, so a wall of any size keeps the grain of its material. Headless, or at
// the low quality, a surface is its plain colour and nothing is made.
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/render/material.h"

namespace engine {
class World;
}

namespace scenes {

enum class Surface {
  Plain,
  Grass,
  Dirt,
  Sand,
  Asphalt,
  Rock,
  Plaster,
  Brick,
  Concrete,
  Corrugated,
  RoofTiles,
  MetalRoof,
  Planks,
  Crate,
  Canvas,
  Sandbag,
  Foliage,
  Bark,
};

std::optional<Surface> surface_named(std::string_view name);
const char* surface_name(Surface surface);

// One shared material per colour and surface.
engine::render::MaterialPtr surface_material(engine::World& world, engine::Color color, Surface surface);

}  // namespace scenes
