/*
 * Compares the avatar's zoom flag with the picture's state late in each frame and switches the
 * picture only when they differ.
 */
#include "view/crosshair_over_sights.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "fps/player/player_avatar.h"

void CrosshairOverSights::late_update() {
  engine::ui::Image* i = image.get();
  if (!i) return;
  const fps::PlayerAvatar* a = avatar.get();
  // Without an avatar the crosshair stays shown.
  const bool show = !(a && a->zoomed);
  if (i->enabled() != show) i->set_enabled(show);
}

void CrosshairOverSights::reflect(engine::Reflect<CrosshairOverSights>& r) {
  r.name("CrosshairOverSights");
  r.field("avatar", &CrosshairOverSights::avatar);
  r.field("image", &CrosshairOverSights::image);
}
