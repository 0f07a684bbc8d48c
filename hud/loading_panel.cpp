/*
 * Checks that a requested scene is registered, then runs one background load as a routine that
 * moves the bar every frame. Both requests meet in begin, where a non-empty loading_scene marks a
 * load in progress and turns further requests away. Disabling the card empties that name, which
 * makes it ready for another request.
 */
#include "hud/loading_panel.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {
// A held-back load reports exactly this until it is let in.
constexpr float kHeldBack = 0.9f;
// Sits between the 0.9 of a held load and the full bar shown when the scene is let in.
constexpr float kHoldingFill = 0.98f;
}  // namespace

std::string LoadingPanel::scene_for(const engine::SceneRegistry& scenes, std::string_view requested) {
  if (scenes.find(requested)) return std::string(requested);
  if (requested == kMainMenu && scenes.find(kMission)) return kMission;
  return {};
}

void LoadingPanel::on_enable() { set_bar(0); }

void LoadingPanel::on_disable() { loading_scene.clear(); }

void LoadingPanel::start_loading(std::string scene_name) {
  const std::string scene = scene_for(world().scenes(), scene_name);
  if (scene.empty()) {
    engine::log_error("loading panel: no scene \"", scene_name, "\" to load");
    game_object().set_active(false);
    return;
  }
  if (scene != scene_name)
    engine::log_info("loading panel: \"", scene_name, "\" is not built yet; loading \"", scene, "\"");
  begin(scene);
}

void LoadingPanel::start_loading_loaded() {
  const std::string& current = world().active_scene_name();
  if (current.empty() || !world().scenes().find(current)) {
    engine::log_error("loading panel: the active scene has no name to load it by");
    game_object().set_active(false);
    return;
  }
  begin(current);
}

void LoadingPanel::begin(const std::string& scene) {
  // One load at a time: a second press while the card is up changes nothing.
  if (!loading_scene.empty()) return;
  // The card is activated before the routine is started on it.
  if (!game_object().active_in_hierarchy()) game_object().set_active(true);
  loading_scene = scene;
  start_routine(load(scene), "load");
}

// The name is taken by value because the routine outlives the string its caller holds.
engine::Routine LoadingPanel::load(std::string scene) {
  set_bar(0);
  // The card is drawn once before the work starts.
  co_await engine::next_frame();
  std::shared_ptr<engine::SceneLoad> op = world().load_scene_async(scene);
  if (!op) {
    // No load was created, so the panel returns to idle and a later request is accepted.
    loading_scene.clear();
    game_object().set_active(false);
    co_return;
  }
  op->allow_scene_activation = false;
  int held = 0;
  while (!op->is_done()) {
    const float progress = op->progress();
    if (progress >= kHeldBack) {
      // With hold_frames at 15, the bar stays at 0.98 for 15 frames and the next pass lets the
      // scene in; 0 lets it in on the first held pass.
      if (held >= hold_frames) {
        set_bar(1);
        op->allow_scene_activation = true;
      } else {
        set_bar(kHoldingFill);
        ++held;
      }
    } else {
      set_bar(progress);
    }
    co_await engine::next_frame();
  }
}

void LoadingPanel::set_bar(float fill) {
  if (engine::ui::Image* image = bar.get()) image->set_fill_amount(fill);
}

void LoadingPanel::reflect(engine::Reflect<LoadingPanel>& r) {
  r.name("LoadingPanel");
  r.field("bar", &LoadingPanel::bar);
  r.field("hold_frames", &LoadingPanel::hold_frames);
  r.field("loading_scene", &LoadingPanel::loading_scene);
  r.method("start_loading", &LoadingPanel::start_loading);
  r.method("start_loading_loaded", &LoadingPanel::start_loading_loaded);
}
