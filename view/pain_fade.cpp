/*
 * Shows a hit by setting the image's alpha, which update then draws back to transparent. The
 * image's own colour is the only fade state, so a new hit simply replaces the alpha that update
 * continues from. Without an image neither step draws anything.
 */
#include "view/pain_fade.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {
constexpr float kRepaintBelowAlpha = 0.2f;
constexpr engine::Color kTransparentWhite{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

void PainFade::start() { painImageComponent = game_object().get<engine::ui::Image>(); }

void PainFade::update() {
  engine::ui::Image* image = painImageComponent.get();
  if (!image) return;
  // The step is a share of what remains, capped at 1 so a long frame cannot overshoot. With delay
  // 10, a 0.02 s frame gives 0.2 and takes alpha 0.5 to 0.4.
  const float t = std::min(1.0f, std::max(0.0f, delay * world().time().delta_time));
  image->color = engine::math::lerp(image->color, kTransparentWhite, t);
}

engine::Routine PainFade::FadeIn(engine::Color color, float fadeLength) {
  (void)color;
  if (engine::ui::Image* image = painImageComponent.get()) {
    // Hits in quick succession refresh the opacity but keep the picture, so the overlay
    // does not flicker between splatters.
    if (image->color.a < kRepaintBelowAlpha && !BloodImages.empty()) {
      const int pick = engine::Random::global().range(0, static_cast<int>(BloodImages.size()));
      if (const engine::SpritePtr& picture = BloodImages[static_cast<size_t>(pick)]) image->sprite = picture;
    }
    // fadeLength is used as the starting opacity, not as a duration.
    image->color = engine::Color(1.0f, 1.0f, 1.0f, fadeLength);
  }
  co_await engine::wait_seconds(0.0f);
}

void PainFade::reflect(engine::Reflect<PainFade>& r) {
  r.name("PainFade");
  r.field("delay", &PainFade::delay);
  r.field("painImageComponent", &PainFade::painImageComponent);
  r.method("FadeIn", &PainFade::FadeIn);
}
