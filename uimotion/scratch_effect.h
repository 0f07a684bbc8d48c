#pragma once
// A scratch mark: its child line fills in over `time_of_scrath`, then the mark stretches
// from `initial_scale` to a size chosen once, x in [2.5, 3] and y in [1, 1.3], over
// `time_of_scaling`. The size comes from the cosmetic generator, so a mark leaves the
// game's random sequence alone. A duration of 0 or less finishes that phase at once.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class Image;
}

class scratch_effect : public engine::Behaviour {
 public:
  float time_of_scrath = 0.25f;
  float time_of_scaling = 1.5f;
  engine::Ref<engine::ui::Image> child_image;
  float scrath_lerper = 0;
  float scaling_lerper = 0;
  engine::Vec3 initial_scale{1, 1, 1};
  engine::Vec3 final_scale{1, 1, 1};

  void start() override;
  void update() override;
  static void reflect(engine::Reflect<scratch_effect>& r);
};
