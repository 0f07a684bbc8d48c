#pragma once
// The graphics quality tier, one for the program: what scene builders and the renderer
// spend on looks. Low draws flat colours without shadows (the cheapest picture); medium
// adds surface textures, a sky with clouds and hard-edged sun shadows; high adds
// anisotropic filtering, softer and sharper shadows, denser effects and a longer view.
// The game stores the player's choice; the app sets it before the first scene.
#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace engine::render {

enum class Quality { Low = 0, Medium = 1, High = 2 };

Quality quality();
void set_quality(Quality q);
std::optional<Quality> quality_named(std::string_view name);  // "low", "medium", "high"
const char* quality_name(Quality q);

// Surfaces get textures only where they are drawn (a window is open) and above low.
bool textured_surfaces(World& world);
// Shadows and anisotropy of the tier into the world's render settings.
void apply_quality(World& world);

}  // namespace engine::render
