/*
 * Runs a timer that drives the bar's fill and, on reaching the end, calls now_start() on the boot
 * script once per run.
 */
#include "frontend/fake_loading.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/preloadingscene.h"

void fake_loading::on_enable() {
  set_fill(0);
  canRun = true;
  // Captured here, so a change to timeToLoad during a run counts from the next activation.
  originalTime = timeToLoad;
  elapsed = 0;
}

void fake_loading::update() {
  if (!canRun) return;
  elapsed += world().time().delta_time;
  // Testing for a duration of 0 or less first also keeps the division below from dividing by zero.
  // With 5 seconds, 2 elapsed give 0.4.
  const bool done = originalTime <= 0 || elapsed >= originalTime;
  set_fill(done ? 1.0f : elapsed / originalTime);
  if (!done) return;
  canRun = false;
  if (preloadingscene* boot = preloadingscene_script.get()) boot->now_start();
}

// Restarts the run with the duration captured earlier; the argument is unused.
void fake_loading::AssignImage(engine::GameObject*) {
  set_fill(0);
  elapsed = 0;
  canRun = true;
}

void fake_loading::set_fill(float f) {
  if (engine::ui::Image* img = buttonToLoad.get()) img->set_fill_amount(std::clamp(f, 0.0f, 1.0f));
}

void fake_loading::reflect(engine::Reflect<fake_loading>& r) {
  r.name("fake_loading");
  r.field("timeToLoad", &fake_loading::timeToLoad);
  r.field("elapsed", &fake_loading::elapsed);
  r.field("originalTime", &fake_loading::originalTime);
  r.field("canRun", &fake_loading::canRun);
  r.field("buttonToLoad", &fake_loading::buttonToLoad);
  r.field("preloadingscene_script", &fake_loading::preloadingscene_script);
  r.method("AssignImage", &fake_loading::AssignImage);
}
