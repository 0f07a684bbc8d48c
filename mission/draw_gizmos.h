#pragma once
// A marker for scene editing: an editor would draw a sphere of `size` in `color` at the
// object. There is no scene editor, so in the game it draws and does nothing; it is kept
// so scene data that carries it loads.
#include "engine/behaviour.h"
#include "engine/math.h"

class draw_gizmos : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::white();
  float size = 0.4f;

  static void reflect(engine::Reflect<draw_gizmos>& r);
};
