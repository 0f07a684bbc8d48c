#pragma once
// The pictures of the navigation markers and the damage-direction indicator, drawn once
// per program with the HUD's sketcher. All white, tinted by their Image.
#include "engine/texture.h"

namespace scenes::mission1 {

struct MarkerArt {
  engine::SpritePtr in_view;    // a chevron pointing down at a soldier, over a small ring
  engine::SpritePtr edge;       // an arrow pointing up; turned toward a soldier out of view
  engine::SpritePtr damage_arc; // a curved wedge at the top of a ring, brightest in its middle

  static const MarkerArt& get();
};

}  // namespace scenes::mission1
