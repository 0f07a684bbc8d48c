#pragma once
// A countdown ring: its radial fill and a whole-second label run down on real time (a
// frozen mission does not stop it), then it hides itself and is ready to start again.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class timer_counter : public engine::Behaviour {
 public:
  float total_time = 5;
  float max_time = 0;
  float end_time = 0;
  engine::Ref<engine::ui::Image> filling_image;
  engine::Ref<engine::ui::Text> counter_text;

  void on_enable() override;
  void update() override;
  void on_disable() override;
  void on_destroy() override;
  void fill_the_bar(float val);

  static void reflect(engine::Reflect<timer_counter>& r);

 private:
  int shown_ = -1;  // the label's number, redrawn only when it changes
};
