/*
 * Counts total_time down to a fixed end on the unscaled clock, then hides the object. total_time
 * is both the setting and the time left, so enabling saves it in max_time and leaving restores it.
 */
#include "ads/timer_counter.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

void timer_counter::on_enable() {
  max_time = total_time;
  end_time = static_cast<float>(world().time().unscaled_time) + total_time;
  filling_image = game_object().get<engine::ui::Image>();
  if (!game_object().get<engine::ui::Button>()) game_object().add<engine::ui::Button>();
  shown_ = -1;
}

void timer_counter::fill_the_bar(float) {
  if (auto* image = filling_image.get()) image->set_fill_amount(max_time > 0 ? total_time / max_time : 0);
}

void timer_counter::update() {
  // Tested before the new value is computed, so the frame that reaches zero is still drawn and the
  // object hides on the next update.
  if (total_time <= 0) {
    game_object().set_active(false);
    total_time = max_time;
    return;
  }
  total_time = end_time - static_cast<float>(world().time().unscaled_time);
  fill_the_bar(total_time);
  // "0" pattern: rounded to a whole number, never below 0.
  const int seconds = std::max(0, static_cast<int>(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f))));
  // The label wraps at a minute: 75 s left shows 15. Rounding turns 4.6 s into 5 and 0.4 s into 0.
  if (seconds != shown_) {
    shown_ = seconds;
    if (auto* t = counter_text.get()) t->set_text(std::to_string(seconds));
  }
}

void timer_counter::on_disable() { total_time = max_time; }
void timer_counter::on_destroy() { total_time = max_time; }

void timer_counter::reflect(engine::Reflect<timer_counter>& r) {
  r.name("timer_counter");
  r.field("total_time", &timer_counter::total_time);
  r.field("max_time", &timer_counter::max_time);
  r.field("end_time", &timer_counter::end_time);
  r.method("fill_the_bar", &timer_counter::fill_the_bar);
}
