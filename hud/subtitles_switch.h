#pragma once
// The subtitles switch of the pause panel: shows whether the announcer's lines are
// subtitled (the profile int "subtitles": 0 off, anything else or none on), and a tap
// flips it, storing the choice and applying it to the announcer at once.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class interactive_sound_player;

class SubtitlesSwitch : public engine::Behaviour {
 public:
  engine::Ref<interactive_sound_player> announcer;
  engine::Ref<engine::ui::Image> track;        // coloured while on
  engine::Ref<engine::ui::RectTransform> knob; // right while on, left while off
  engine::Ref<engine::ui::Text> state_text;    // "ON" / "OFF"
  engine::Color on_color{0.96f, 0.58f, 0.13f, 1};
  engine::Color off_color{1, 1, 1, 0.18f};
  float knob_travel = 22;  // canvas units either side of the middle

  bool is_on() const;
  void toggle();

  void on_enable() override;
  static void reflect(engine::Reflect<SubtitlesSwitch>& r);

 private:
  void show(bool on);
};
