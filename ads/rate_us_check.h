#pragma once
// A rating button: opens the rating page, or the maker's catalogue once the player
// declined to rate ("yes_no_rate_us" = 0), and then shows the catalogue picture.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/texture.h"

namespace engine::ui {
class Image;
}

class rate_us_check : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> icon;  // optional
  engine::SpritePtr more_Games;

  void on_enable() override { Do_Rate_Us_Things(); }
  void start() override { Do_Rate_Us_Things(); }
  // The activation step; the HUD's rating prompt runs it again after an answer.
  void Do_Rate_Us_Things();
  void call_listner();

  static void reflect(engine::Reflect<rate_us_check>& r);
};
