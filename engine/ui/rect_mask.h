#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle
// (the viewport of a scroll list).
#include "engine/behaviour.h"

namespace engine::ui {

class RectMask : public Behaviour {
 public:
  static void reflect(Reflect<RectMask>& r) { r.name("RectMask"); }
};

}  // namespace engine::ui
