/*
 * Starts a routine on each showing that waits on the real clock and then deactivates the object.
 */
#include "uimotion/make_disable_after_some_time.h"

#include "engine/game_object.h"

void MakeDisableAfterSomeTime::on_enable() { start_routine(OffMe(), "OffMe"); }

engine::Routine MakeDisableAfterSomeTime::OffMe() {
  // `WaitTime` is read as the wait begins, so a showing uses the value set by then.
  co_await engine::wait_real_seconds(WaitTime);
  game_object().set_active(false);
}

void MakeDisableAfterSomeTime::reflect(engine::Reflect<MakeDisableAfterSomeTime>& r) {
  r.name("MakeDisableAfterSomeTime");
  r.field("WaitTime", &MakeDisableAfterSomeTime::WaitTime);
  r.method("OffMe", &MakeDisableAfterSomeTime::OffMe);
}
