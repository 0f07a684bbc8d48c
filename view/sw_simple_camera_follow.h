#pragma once
// A side camera that follows its target along x only: each frame it closes the fraction
// min(1, frame time) of the way to (target x, its own start y, its own start z).
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class SWSimpleCameraFollow : public engine::Behaviour {
 public:
  engine::ObjectRef target;
  engine::Vec3 startPos{0, 0, 0};
  engine::Vec3 targetPos{0, 0, 0};  // kept for scene data; the follow does not read it

  void awake() override;
  void update() override;
  static void reflect(engine::Reflect<SWSimpleCameraFollow>& r);
};
