/*
 * Binds one button whose target depends on the stored rating answer. The answer is read again at
 * each click, so the target follows a change made after the button was set up.
 */
#include "ads/rate_us_check.h"

#include "ads/links.h"
#include "engine/game_object.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"

namespace {
// No profile and no stored answer both give 0, which leads to the catalogue.
int rate_answer() {
  const auto* store = engine::prefs::ProfileStore::current();
  return store ? store->get_int(keys::yes_no_rate_us, 0) : 0;
}
}  // namespace

void rate_us_check::Do_Rate_Us_Things() {
  const int r = rate_answer();
  if (auto* button = game_object().get<engine::ui::Button>()) {
    // Setup runs from on_enable(), from start() and on request; without this clearing, one click
    // would open the page several times.
    button->on_click().remove_all_listeners();
    // The listener holds a handle instead of a raw pointer, so it does nothing once this component
    // is gone.
    engine::Ref<rate_us_check> self(this);
    button->on_click().add_listener([self] {
      if (rate_us_check* me = self.get()) me->call_listner();
    });
  }
  if (r == 0)
    if (engine::ui::Image* image = icon.get()) image->sprite = more_Games;
}

void rate_us_check::call_listner() {
  auto& platform = world().service<engine::platform::Platform>();
  platform.open_url(rate_answer() == 0 ? links::more_games_link : links::rate_us_link);
}

void rate_us_check::reflect(engine::Reflect<rate_us_check>& r) {
  r.name("rate_us_check");
  r.field("icon", &rate_us_check::icon);
  r.method("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things);
  r.method("call_listner", &rate_us_check::call_listner);
}
