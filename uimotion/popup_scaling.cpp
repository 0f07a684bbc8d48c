/*
 * Runs each showing as a progress value climbing from 0 to 1 while the scale chases its final
 * size; reaching 1 reveals the next objects once. arm() resets the state and update() advances it,
 * at first by the clip's length when the showing is sound-timed, then by `speed`. start() arms the
 * first showing and on_enable() the later ones, with `first_time` telling them apart.
 */
#include "uimotion/popup_scaling.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "mission/game_manager1.h"
#include "uimotion/motion_step.h"

void popup_scaling::start() {
  first_time = false;
  arm();
}

void popup_scaling::on_enable() {
  if (!first_time) arm();
}

void popup_scaling::arm() {
  once = false;
  for (const auto& o : next_obj) engine::set_active(o, false);
  // Without the quick slide only the reveal is reset: after a finished showing the progress is
  // still 1, so the next update() reveals `next_obj` at once.
  if (!QuickSlideOnEnable) return;
  const float s = initial_scale_factor;
  transform().set_local_scale({s, s, s});
  incrementStep = 0;
  sound_timed_ = false;
  sound_time = 0;
  // The length must be above 0 because update() divides by it.
  if (!is_sound_depended || GameManager1::isSoundMute || !hit_sound || hit_sound->length() <= 0) return;
  sound_player = engine::Ref<engine::audio::AudioSource>(game_object().get<engine::audio::AudioSource>());
  sound_time = hit_sound->length();
  sound_timed_ = true;
  play_hit();
}

void popup_scaling::play_hit() {
  // Mute is checked again here, so muting between the two plays silences the second.
  if (GameManager1::isSoundMute || !hit_sound) return;
  if (engine::audio::AudioSource* source = sound_player.get()) source->play_one_shot(hit_sound, 1);
}

// The fraction applies to the gap that is left, not to the whole way: from 0.2 toward 1, a
// fraction of 0.5 gives 0.6 and a second one gives 0.8.
void popup_scaling::scale_step() {
  const float f = engine::math::clamp01(curve.evaluate(incrementStep));
  const engine::Vec3 goal{final_scale_factor, final_scale_factor, final_scale_factor};
  transform().set_local_scale(uimotion::blend(transform().local_scale(), goal, f));
}

void popup_scaling::update() {
  if (incrementStep >= 1) {
    if (!once) {
      once = true;
      // The chase ends on the final scale, not a hair short of it.
      const float s = final_scale_factor;
      transform().set_local_scale({s, s, s});
      for (const auto& o : next_obj) engine::set_active(o, true);
    }
    return;
  }
  const engine::Time& t = world().time();
  // With a frame time of 0, 34 steps of 0.03 take the progress from 0 past 1, and the frame after
  // that finishes the popup.
  if (t.time_scale <= uimotion::kPausedTimeScale) {
    incrementStep += kPausedStep;
    scale_step();
  }
  scale_step();
  if (!sound_timed_) {
    incrementStep += speed * t.delta_time;
  } else {
    // A 2 s clip brings the progress to 0.1 after 0.2 s.
    incrementStep += t.delta_time / sound_time;
    if (incrementStep >= 0.1f && !once) {
      play_hit();
      if (sound_end_effect) {
        const engine::Vec3 p = transform().position();
        world().instantiate(sound_end_effect, {p.x, p.y, instantiate_z_pos}, engine::math::kIdentity);
      }
      // Hands the remaining progress to `speed` and keeps the second hit and its effect from
      // repeating in this showing.
      sound_timed_ = false;
    }
  }
  if (incrementStep >= uimotion::kDone) incrementStep = 1;
}

void popup_scaling::reflect(engine::Reflect<popup_scaling>& r) {
  r.name("popup_scaling");
  r.field("curve", &popup_scaling::curve);
  r.field("speed", &popup_scaling::speed);
  r.field("incrementStep", &popup_scaling::incrementStep);
  r.field("QuickSlideOnEnable", &popup_scaling::QuickSlideOnEnable);
  r.field("first_time", &popup_scaling::first_time);
  r.field("next_obj", &popup_scaling::next_obj);
  r.field("once", &popup_scaling::once);
  r.field("initial_scale_factor", &popup_scaling::initial_scale_factor);
  r.field("final_scale_factor", &popup_scaling::final_scale_factor);
  r.field("is_sound_depended", &popup_scaling::is_sound_depended);
  r.field("hit_sound", &popup_scaling::hit_sound);
  r.field("sound_player", &popup_scaling::sound_player);
  r.field("sound_time", &popup_scaling::sound_time);
  r.field("instantiate_z_pos", &popup_scaling::instantiate_z_pos);
}
