/*
 * Measures the time since the panel was enabled against the handler's TimerForLoadOut; it only
 * displays, and the handler runs its own timer.
 */
#include "hud/loadout_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "hud/lodout_handler.h"

using engine::ui::Image;
using engine::ui::Text;

void LoadoutCountdown::on_enable() {
  shown_at_ = world().time().time;
  // The remaining time is never below 0, so -1 forces the text to be written on each showing.
  shown_seconds = -1;
  update();
}

void LoadoutCountdown::update() {
  const LodoutHandler* l = loadout.get();
  const float total = l ? l->TimerForLoadOut : 0;
  const float left = std::max(0.0f, total - static_cast<float>(world().time().time - shown_at_));
  if (Image* b = bar.get()) b->set_fill_amount(total > 0 ? left / total : 0);
  // Rounded up: 2.1 seconds left reads 3, and 0 appears only once the time is up.
  const int seconds = static_cast<int>(std::ceil(left));
  if (seconds == shown_seconds) return;
  shown_seconds = seconds;
  if (Text* t = text.get()) {
    char line[32];
    std::snprintf(line, sizeof line, "EQUIPPING IN %d", seconds);
    t->set_text(line);
  }
}

void LoadoutCountdown::reflect(engine::Reflect<LoadoutCountdown>& r) {
  r.name("LoadoutCountdown");
  r.field("loadout", &LoadoutCountdown::loadout);
  r.field("bar", &LoadoutCountdown::bar);
  r.field("text", &LoadoutCountdown::text);
  r.field("shown_seconds", &LoadoutCountdown::shown_seconds);
}
