/*
 * Keeps a settings slider and the sensitivity in the current profile in step. Enabling or starting
 * hooks the slider and shows the stored value; a slider change stores twice its position, passes
 * that to the linked look input if there is one, and shows it again.
 */
#include "view/sensitivity_value.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/slider.h"
#include "fps/player/look_input.h"

namespace {
constexpr const char* kKey = "sen_value";
}

void sensitivity_value::set_value() {
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  engine::ui::Slider* slider = sen_slider.get();
  if (!store || !slider) {
    engine::log_debug("sensitivity_value: ", !store ? "no profile store" : "no slider");
    return;
  }
  // Shown without notifying, so showing a value never stores it back.
  if (store->has_key(kKey)) {
    slider->set_value_without_notify(store->get_float(kKey) * 0.5f);
  } else {
    store->set_float(kKey, 1.0f);
    slider->set_value_without_notify(0.5f);
  }
}

void sensitivity_value::on_slider_change() {
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  engine::ui::Slider* slider = sen_slider.get();
  if (!store || !slider) return;
  // Position 0.75 stores 1.5. Position 0 would store 0, so the clamp lifts it to 0.1, and the
  // set_value call below then moves the handle to 0.05.
  const float stored = std::clamp(slider->value() * 2.0f, 0.1f, 2.0f);
  store->set_float(kKey, stored);
  if (fps::LookInput* l = look.get()) l->sensitivity = stored;
  set_value();
}

void sensitivity_value::listen() {
  engine::ui::Slider* slider = sen_slider.get();
  // Both on_enable and start come here; the second call finds the slider already hooked and adds
  // no second listener.
  if (!slider || listening_to_ == sen_slider) return;
  listening_to_ = sen_slider;
  // Through a handle: the slider may outlive this behaviour.
  slider->on_value_changed().add_listener([self = engine::Ref<sensitivity_value>(this), from = sen_slider](float) {
    // A slider that has been replaced keeps its listener, so its events are ignored once
    // sen_slider refers to another.
    if (sensitivity_value* s = self.get(); s && s->sen_slider == from) s->on_slider_change();
  });
}

void sensitivity_value::on_enable() {
  listen();
  set_value();
}

void sensitivity_value::start() {
  listen();
  set_value();
}

void sensitivity_value::reflect(engine::Reflect<sensitivity_value>& r) {
  r.name("sensitivity_value");
  r.method("set_value", &sensitivity_value::set_value);
  r.method("on_slider_change", &sensitivity_value::on_slider_change);
  r.field("sen_slider", &sensitivity_value::sen_slider);
  r.field("look", &sensitivity_value::look);
}
