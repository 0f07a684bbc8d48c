/*
 * Runs the loading card as one routine per load: either start message checks that its scene
 * exists, then `begin` shows the card and starts `load`, which polls the background load once a
 * frame. `loading_scene` is the busy mark: set in `begin`, and cleared when the card is disabled
 * or the load cannot start. `loaded` ends the polling loop and is cleared when the card is shown.
 */
#include "frontend/loading_text.h"

#include <memory>

#include "ads/ad_requests.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {
// A held-back load reports exactly this until it is let in.
constexpr float kHeldBack = 0.9f;
// Shown in place of the reported 0.9, so the bar still moves a little during the hold.
constexpr float kHoldingFill = 0.98f;
constexpr float kBannerDown = 0.75f;
constexpr const char* kAdsTag = "ads_obj";
}  // namespace

void loading_text::on_enable() {
  loaded = false;
  set_bar(0);
  if (!ads_obj) ads_obj = world().find_with_tag(kAdsTag);
}

// Clearing the name makes the card idle again; otherwise `begin` would turn down the next load.
void loading_text::on_disable() { loading_scene.clear(); }

void loading_text::start_loading(std::string scene_name) {
  if (!world().scenes().find(scene_name)) {
    engine::log_error("loading screen: no scene \"", scene_name, "\" to load");
    // The menu shows the card before it sends the message, so a refused scene has to hide it again
    // here.
    game_object().set_active(false);
    return;
  }
  begin(scene_name);
}

void loading_text::start_loading_loaded() {
  const std::string& current = world().active_scene_name();
  if (current.empty() || !world().scenes().find(current)) {
    engine::log_error("loading screen: the active scene has no name to load it by");
    game_object().set_active(false);
    return;
  }
  begin(current);
}

void loading_text::onlick_next_pressed() {
  if (loaded) next_pressed = true;
}

void loading_text::Hide_Banner() {
  if (engine::GameObject* ads = ads_obj.get())
    if (auto* requests = ads->get<AdRequests>()) requests->HideBanner();
}

void loading_text::begin(const std::string& scene) {
  // One load at a time: a second press while the card is up changes nothing.
  if (!loading_scene.empty()) return;
  // Showing the card runs on_enable, which clears `loaded`; left true from an earlier load, it
  // would make the loop in `load` end at once.
  if (!game_object().active_in_hierarchy()) game_object().set_active(true);
  loading_scene = scene;
  counter = 0;
  banner_hidden_ = false;
  start_routine(load(scene), "load");
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine loading_text::load(std::string scene) {
  set_bar(0);
  // The card is drawn once before the work starts.
  co_await engine::next_frame();
  std::shared_ptr<engine::SceneLoad> op = world().load_scene_async(scene);
  if (!op) {
    loading_scene.clear();
    game_object().set_active(false);
    co_return;
  }
  op->allow_scene_activation = false;
  while (!op->is_done() && !loaded) {
    const float progress = op->progress();
    set_bar(progress);
    // Tested with >=, so a jump from 0.5 straight to 0.9 still hides the banner, once per load.
    if (progress >= kBannerDown && !banner_hidden_) {
      banner_hidden_ = true;
      Hide_Banner();
    }
    if (progress >= kHeldBack) {
      // With hold_frames 15, fifteen passes draw 0.98 while `counter` goes from 0 to 15; the
      // sixteenth fills the bar and lets the scene in.
      if (counter >= hold_frames) {
        loaded = true;
        set_bar(1);
        op->allow_scene_activation = true;
      } else {
        set_bar(kHoldingFill);
        ++counter;
      }
    }
    co_await engine::next_frame();
  }
}

void loading_text::set_bar(float fill) {
  if (engine::ui::Image* image = loading_bar.get()) image->set_fill_amount(fill);
}

void loading_text::reflect(engine::Reflect<loading_text>& r) {
  r.name("loading_text");
  r.field("loading_bar", &loading_text::loading_bar);
  r.field("loaded", &loading_text::loaded);
  r.field("counter", &loading_text::counter);
  r.field("hold_frames", &loading_text::hold_frames);
  r.field("ads_obj", &loading_text::ads_obj);
  r.field("loading_scene", &loading_text::loading_scene);
  r.method("start_loading", &loading_text::start_loading);
  r.method("start_loading_loaded", &loading_text::start_loading_loaded);
  r.method("onlick_next_pressed", &loading_text::onlick_next_pressed);
  r.method("Hide_Banner", &loading_text::Hide_Banner);
}
