#pragma once
// Takes the crosshair off the screen while the sights are up: iron sights and the scope's
// reticle do the aiming then, and a second mark over them only hides the target. The
// picture is switched, not its object, so the steps that show and hide the crosshair's
// object (the respawn, the end of a mission) keep working as they are.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
}
namespace fps {
class PlayerAvatar;
}

class CrosshairOverSights : public engine::Behaviour {
 public:
  engine::Ref<fps::PlayerAvatar> avatar;
  engine::Ref<engine::ui::Image> image;

  void late_update() override;
  static void reflect(engine::Reflect<CrosshairOverSights>& r);
};
