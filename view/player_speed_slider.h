#pragma once
// The movement-speed slider of the settings screens and the mission's pause panel: stores
// the player's speed factor ("PlayerSen", 0..1) and, when a walker is assigned, makes it
// re-apply its speed.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Slider;
}
namespace fps {
class PlayerMover;
}

class PlayerSpeedSlider : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> sen_slider;     // on this object, taken on activation
  engine::Ref<fps::PlayerMover> PlayerWalker;     // empty on a settings screen

  // Shows the stored factor (storing 0.5 when there is none) and asks the walker to
  // re-apply its speed.
  void set_value();
  // Stores the slider's position as the factor, then set_value.
  void OnSliderChange();

  void on_enable() override;

  static void reflect(engine::Reflect<PlayerSpeedSlider>& r);

 private:
  engine::Ref<engine::ui::Slider> listening_to_;
};
