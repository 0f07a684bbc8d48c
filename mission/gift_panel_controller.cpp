/*
 * Opens a gift crate some time after the panel is enabled, by switching from the panel's own
 * animator to the crate's, and marks the gift as shown on MissionHud until the panel is disabled.
 */
#include "mission/gift_panel_controller.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "mission/mission_hud.h"

namespace {
constexpr float kFrozenTimeScale = 0.1f;
}

void GiftPanelController::on_enable() {
  MissionHud::IsGiftShown = true;
  engine::set_active(Crate, true);
  // Drops an opening still pending from an earlier activation.
  cancel_invoke("OpenCrate");
  stop_routine("open_after_real_time");
  // A scaled delay of 2 seconds would last 20 real seconds at a scale of 0.1 and never end at 0,
  // so slow or frozen scenes wait in real time.
  if (world().time().time_scale <= kFrozenTimeScale)
    start_routine(open_after_real_time(), "open_after_real_time");
  else
    invoke("OpenCrate", time);
}

void GiftPanelController::on_disable() {
  MissionHud::IsGiftShown = false;
  cancel_invoke("OpenCrate");
}

engine::Routine GiftPanelController::open_after_real_time() {
  co_await engine::wait_real_seconds(time);
  OpenCrate();
}

void GiftPanelController::OpenCrate() {
  if (auto* own = game_object().get<engine::anim::Animator>()) own->set_enabled(false);
  if (engine::GameObject* crate = Crate.get())
    if (auto* opening = crate->get<engine::anim::Animator>()) opening->set_enabled(true);
}

void GiftPanelController::reflect(engine::Reflect<GiftPanelController>& r) {
  r.name("GiftPanelController");
  r.field("Crate", &GiftPanelController::Crate);
  r.field("time", &GiftPanelController::time);
  r.method("OpenCrate", &GiftPanelController::OpenCrate);
}
