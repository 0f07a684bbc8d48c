#pragma once
// Shows a health value (0-100) as a horizontal bar that shrinks toward its right end.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
}

class health_bar_controller : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> fg_image_bar;  // the image on this object
  engine::ObjectRef fg_object;                  // the bar's foreground; scaled and shifted

  void awake() override;
  void change_health(int health_value);

  static void reflect(engine::Reflect<health_bar_controller>& r);
};
