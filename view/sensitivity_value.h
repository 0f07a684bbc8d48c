#pragma once
// The look-sensitivity slider of the settings screens. The slider spans 0..1 for stored
// sensitivities 0..2 ("sen_value"); the stored value never goes below 0.1.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Slider;
}
namespace fps {
class LookInput;
}

class sensitivity_value : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> sen_slider;
  // The mission's look input, when the slider sits in a mission: a stored change turns
  // the view at the new speed at once instead of from the next mission on.
  engine::Ref<fps::LookInput> look;

  // Shows the stored sensitivity, first storing 1 when there is none.
  void set_value();
  // Stores the slider's position as the sensitivity and shows the stored value again.
  void on_slider_change();

  void on_enable() override;
  void start() override;

  static void reflect(engine::Reflect<sensitivity_value>& r);

 private:
  void listen();
  engine::Ref<engine::ui::Slider> listening_to_;
};
