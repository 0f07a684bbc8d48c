#pragma once
// Pops a panel or badge in: on every showing it starts at `initial_scale_factor` and
// grows toward `final_scale_factor` along `curve`, then reveals `next_obj`. It keeps
// going while the game is paused (0.03 a frame at time scale 0.1 or less).
//
// Sound-timed (`is_sound_depended`), the first tenth of the growth lasts a tenth of
// `hit_sound`: the sound plays as the popup appears and again at 10 %, where
// `sound_end_effect` is created; the rest advances by `speed`. A showing is sound-timed
// only when sounds are not muted and the clip has a length; otherwise it advances by
// `speed` throughout and plays nothing. The setting is read afresh at every showing.
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object_template.h"

namespace engine::audio {
class AudioSource;
}

class popup_scaling : public engine::Behaviour {
 public:
  engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::ease_out();
  float speed = 1;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  bool first_time = true;
  std::vector<engine::ObjectRef> next_obj;
  bool once = false;
  float initial_scale_factor = 0.2f;
  float final_scale_factor = 1;
  bool is_sound_depended = false;
  engine::audio::ClipPtr hit_sound;
  engine::Ref<engine::audio::AudioSource> sound_player;  // the own source, taken at each showing
  float sound_time = 0;  // the hit sound's length, 0 while this showing is not sound-timed
  engine::ObjectTemplate sound_end_effect;
  float instantiate_z_pos = -22;

  static constexpr float kPausedStep = 0.03f;

  void start() override;
  void on_enable() override;
  void update() override;
  static void reflect(engine::Reflect<popup_scaling>& r);

  bool sound_timed() const { return sound_timed_; }

 private:
  void arm();
  void scale_step();
  void play_hit();
  bool sound_timed_ = false;
};
