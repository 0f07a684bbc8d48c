#pragma once
// Where an object sits on a flat layout, for components that measure on that plane (2D
// colliders). An interface element answers with what is drawn: its pivot in canvas units
// and the scale its layout gives it; an object without such a component is placed by its
// transform.
#include "engine/math.h"

namespace engine {

class PlanarPlacement {
 public:
  virtual ~PlanarPlacement() = default;
  // False when the component cannot place its object now (an element outside a canvas);
  // the transform places it then.
  virtual bool planar_pose(Vec2& position, Vec2& scale) const = 0;
};

}  // namespace engine
