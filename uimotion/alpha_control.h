#pragma once
// Ramps its mesh's material value "_p" from 0 to exactly 1 at 0.5 a second of game time,
// once, from before the first frame.
#include "engine/behaviour.h"
#include "engine/render/material.h"
#include "engine/routine.h"

class AlphaControl : public engine::Behaviour {
 public:
  engine::render::MaterialPtr mat;  // the own mesh renderer's, taken before the first frame

  void start() override;
  engine::Routine AlphaAnim();
  void SetValue(float alpha);
  static void reflect(engine::Reflect<AlphaControl>& r);
};
