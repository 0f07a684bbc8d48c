/*
 * Keeps a slider, a stored speed factor and the walker in step. A slider change reaches
 * OnSliderChange through the listener, which stores the clamped position and then calls set_value
 * to read it back and show it. The store is written before the walker is told to update, so the
 * new factor is in place by then.
 */
#include "view/player_speed_slider.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/slider.h"
#include "fps/player/player_mover.h"

namespace {
constexpr const char* kKey = "PlayerSen";
constexpr float kDefaultFactor = 0.5f;
}  // namespace

void PlayerSpeedSlider::set_value() {
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  // Without a store neither the slider nor the walker is touched.
  if (!store) {
    engine::log_debug("PlayerSpeedSlider: no profile store");
    return;
  }
  float factor = kDefaultFactor;
  if (store->has_key(kKey))
    factor = store->get_float(kKey);
  else
    store->set_float(kKey, kDefaultFactor);
  // Shown without notifying, so showing a value never stores it back.
  if (engine::ui::Slider* slider = sen_slider.get()) slider->set_value_without_notify(factor);
  if (fps::PlayerMover* walker = PlayerWalker.get()) walker->update_speed();
}

void PlayerSpeedSlider::OnSliderChange() {
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  engine::ui::Slider* slider = sen_slider.get();
  if (!store || !slider) return;
  store->set_float(kKey, std::clamp(slider->value(), 0.0f, 1.0f));
  set_value();
}

void PlayerSpeedSlider::on_enable() {
  sen_slider = game_object().get<engine::ui::Slider>();
  // Remembering the slider already listened to keeps a second activation from adding a second
  // listener, which would store each change twice.
  if (engine::ui::Slider* slider = sen_slider.get(); slider && !(listening_to_ == sen_slider)) {
    listening_to_ = sen_slider;
    // Through handles: the slider may outlive this behaviour.
    slider->on_value_changed().add_listener([self = engine::Ref<PlayerSpeedSlider>(this), from = sen_slider](float) {
      // A listener left on a replaced slider stays silent, because it acts only while its own
      // slider is the current one.
      if (PlayerSpeedSlider* s = self.get(); s && s->sen_slider == from) s->OnSliderChange();
    });
  }
  set_value();
}

void PlayerSpeedSlider::reflect(engine::Reflect<PlayerSpeedSlider>& r) {
  r.name("PlayerSpeedSlider");
  r.method("set_value", &PlayerSpeedSlider::set_value);
  r.method("OnSliderChange", &PlayerSpeedSlider::OnSliderChange);
  r.field("sen_slider", &PlayerSpeedSlider::sen_slider);
  r.field("PlayerWalker", &PlayerSpeedSlider::PlayerWalker);
}
