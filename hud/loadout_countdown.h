#pragma once
// The loadout panel's countdown: a bar that empties over the panel's time and the
// seconds left in words, from each showing of the panel.
#include "engine/behaviour.h"
#include "engine/handle.h"

class LodoutHandler;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LoadoutCountdown : public engine::Behaviour {
 public:
  engine::Ref<LodoutHandler> loadout;
  engine::Ref<engine::ui::Image> bar;  // horizontally filled
  engine::Ref<engine::ui::Text> text;  // "EQUIPPING IN 3"
  int shown_seconds = -1;

  void on_enable() override;
  void update() override;
  static void reflect(engine::Reflect<LoadoutCountdown>& r);

 private:
  double shown_at_ = 0;
};
