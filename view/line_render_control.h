#pragma once
// A line from its object to a target: the line's second point sits at the target's
// distance straight ahead, the material's "_DisTex" repeats once a unit along it, and the
// object turns to face the target. Without a target it leaves the line as it is.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/render/material.h"

namespace engine::render {
class LineRenderer;
}

class LineRenderControl : public engine::Behaviour {
 public:
  engine::ObjectRef target;
  engine::render::MaterialPtr mat;
  engine::Ref<engine::render::LineRenderer> lR;  // the own line; it is also the renderer
  engine::Ref<engine::render::LineRenderer> rend;

  void awake() override;
  void update() override;
  static void reflect(engine::Reflect<LineRenderControl>& r);
};
