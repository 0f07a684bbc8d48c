#pragma once
// The full-screen blood overlay: each hit of the player shows a blood picture at the given
// opacity, and the overlay fades out by itself.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"

namespace engine::ui {
class Image;
}

class PainFade : public engine::Behaviour {
 public:
  float delay = 10;  // the fraction of the remaining way to transparent covered per second
  std::vector<engine::SpritePtr> BloodImages;
  engine::Ref<engine::ui::Image> painImageComponent;  // the image on this object

  void start() override;
  void update() override;
  // Started by the player avatar on each hit; the colour is not used.
  engine::Routine FadeIn(engine::Color color, float fadeLength);

  static void reflect(engine::Reflect<PainFade>& r);
};
