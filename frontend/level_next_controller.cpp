/*
 * Refills one fixed set of slots for each page of a mission's levels. activate derives the page
 * count from the slot list, rereads the unlocked level and opens the page holding the mission's
 * highest one; turn moves count with wrapping and redraws through show_page. Buttons and drags
 * both end in turn, a drag by way of swipe. The mission is read from main_menu_1::mission_no at
 * each draw, but the opening page is chosen only in activate, so the mission has to be set before
 * that.
 */
#include "frontend/level_next_controller.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/level_ladder.h"
#include "frontend/level_pulse.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/localization.h"
#include "frontend/main_menu_1.h"

using engine::GameObject;

namespace {

constexpr float kLockScale = 0.9f;

// Null for an index past the end, because unlocked_levels alone sets the page size and
// locked_levels may be shorter.
GameObject* slot(const std::vector<engine::ObjectRef>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void show(GameObject* o, bool on) {
  if (o) o->set_active(on);
}

// The button's highlight marker: the second child of its first child.
GameObject* highlight_of(GameObject& button) {
  // A button without such children gives null, which show() accepts.
  const auto& children = button.children();
  if (children.empty()) return nullptr;
  const auto& inner = children.front()->children();
  return inner.size() > 1 ? inner[1] : nullptr;
}

// The button's animation: its pulse, switched on or off.
void animate(GameObject& button, bool on) {
  // The pulse is disabled rather than removed: level_pulse restores the rest scale on disabling,
  // so a reused slot does not keep a size from mid-beat.
  if (level_pulse* p = button.get<level_pulse>()) p->set_enabled(on);
}

}  // namespace

int level_next_controller::highest_in_mission() const {
  return frontend::ladder::highest_in_mission(level_no, main_menu_1::mission_no);
}

void level_next_controller::on_enable() { activate(); }

void level_next_controller::activate() {
  // Element 0 is not a slot. The size becomes an int before the subtraction, since an empty list
  // would wrap round in unsigned arithmetic.
  LevelsInPanel = std::max(0, static_cast<int>(unlocked_levels.size()) - 1);
  // Rounds up: 20 slots give (495 + 19) / 20 = 25 pages, the last one partly filled. Without slots
  // the division is skipped.
  TotalPanels = LevelsInPanel > 0
                    ? (frontend::ladder::kLevelsInMission + LevelsInPanel - 1) / LevelsInPanel
                    : 0;
  off_panels();
  // Has to be set before highest_in_mission is called, which works from this field.
  level_no = frontend::ladder::stored_unlocked();
  if (TotalPanels == 0) {
    count = 1;
    panel_no = 0;
    return;
  }
  // With 20 slots, b = 45 gives a panel_no of 2.25 and page (45 + 19) / 20 = 3. b = 0 gives page
  // 0, which the clamp raises to 1.
  const int b = highest_in_mission();
  panel_no = static_cast<float>(b) / static_cast<float>(LevelsInPanel);
  // The page holding the mission's highest unlocked level (the first when none is).
  count = std::clamp((b + LevelsInPanel - 1) / LevelsInPanel, 1, TotalPanels);
  show_page(count);
}

void level_next_controller::show_page(int page) {
  const int b = highest_in_mission();
  const int mission = frontend::ladder::clamp_mission(main_menu_1::mission_no);
  // Tells the mission being played from a finished one. With 600 unlocked, mission 0 has b = 495
  // but its range ends at 495, so its last level must not pulse; mission 1 covers 496 to 990 and
  // holds the real top.
  const bool here = level_no > mission * frontend::ladder::kLevelsInMission &&
                    level_no <= (mission + 1) * frontend::ladder::kLevelsInMission;
  const int first = (page - 1) * LevelsInPanel + 1;
  // The slots still carry the state of the page before, so each case settles both the button and
  // the lock.
  for (int i = 1; i <= LevelsInPanel; ++i) {
    const int c = first + i - 1;
    GameObject* button = slot(unlocked_levels, i);
    GameObject* lock = slot(locked_levels, i);
    // With 20 slots page 25 starts at level 481, so slots 16 to 20 would be 496 to 500 and stay
    // empty.
    if (c > frontend::ladder::kLevelsInMission) {
      show(button, false);
      show(lock, false);
    } else if (c > b) {
      show(button, false);
      if (lock) {
        lock->transform().set_local_scale(engine::Vec3(kLockScale));
        lock->set_active(true);
      }
    } else {
      if (button) {
        if (auto* h = button->get<LevelUnlockedHandler>()) {
          // The handler gets the number inside the mission, the label the one on the ladder: in
          // mission index 1, c = 5 is stored as 5 and reads 500.
          h->MyLevel = c;
          // The number the rest of the game shows: the level's place on the whole ladder.
          if (engine::ui::Text* t = h->MyText.get())
            t->set_text(std::to_string(mission * frontend::ladder::kLevelsInMission + c));
        }
        button->set_active(true);
        // The highest unlocked level of the campaign, when it is in this mission, pulses.
        const bool top = c == b && here;
        // Called with false as well, so a slot that held the top level on another page stops
        // pulsing.
        animate(*button, top);
        show(highlight_of(*button), top);
      }
      show(lock, false);
    }
  }
  if (engine::ui::Text* t = page_text.get()) t->set_text(std::to_string(page) + " / " + std::to_string(TotalPanels));
  if (engine::ui::Text* t = mission_text.get())
    t->set_text(frontend::Localization::instance().tr("MISSION") + " " + std::to_string(mission + 1));
  // The container is shown last, once its slots are filled for the new page.
  show(PanelToOpen.get(), true);
}

// Wraps at both ends: with 25 pages, forward from 25 gives 26 and then 1, back from 1 gives 0 and
// then 25. The Animator trigger is set after show_page has made the container active again. The
// click is sent even when there are no pages.
void level_next_controller::turn(int step, const char* trigger) {
  if (TotalPanels > 0) {
    count += step;
    if (count > TotalPanels) count = 1;
    if (count < 1) count = TotalPanels;
    off_panels();
    show_page(count);
    if (GameObject* page = PanelToOpen.get())
      if (auto* a = page->get<engine::anim::Animator>()) a->set_trigger(trigger);
  }
  if (GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void level_next_controller::next_btn_click() { turn(1, "next"); }
void level_next_controller::pre_btn_click() { turn(-1, "pre"); }

// Rereads the stored progress and returns to the page of the highest level. The click is sent here
// and not in activate, which keeps on_enable silent.
void level_next_controller::Reset_levek() {
  activate();
  if (GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void level_next_controller::off_panels() { show(PanelToOpen.get(), false); }

// dx is start minus end, so a leftward drag is positive: from 1000 to 300 gives 700, which passes
// a threshold of 600 and turns to the next page.
void level_next_controller::swipe(float dx) {
  if (dx < -swipe_threshold)
    pre_btn_click();
  else if (dx > swipe_threshold)
    next_btn_click();
}

// At a scale factor of 1.5, 900 pixels become 600 units, so the swipe threshold means the same
// travel at any window size. Without a canvas or a positive factor the pixels pass through
// unchanged.
float level_next_controller::canvas_units(float pixels) const {
  const auto* rt = game_object().get<engine::ui::RectTransform>();
  const engine::ui::Canvas* c = rt ? rt->canvas() : nullptr;
  const float k = c ? c->scale_factor() : 1.0f;
  return k > 0 ? pixels / k : pixels;
}

// Starts from the press position, so travel made before the drag was recognised counts toward the
// threshold.
void level_next_controller::on_begin_drag(const engine::ui::PointerEvent& e) {
  LastMousePos = engine::Vec3(canvas_units(e.press_position.x), canvas_units(e.press_position.y), 0);
}

void level_next_controller::on_end_drag(const engine::ui::PointerEvent& e) {
  swipe(LastMousePos.x - canvas_units(e.position.x));
  LastMousePos = engine::Vec3(canvas_units(e.position.x), canvas_units(e.position.y), 0);
}

void level_next_controller::reflect(engine::Reflect<level_next_controller>& r) {
  r.name("level_next_controller");
  r.field("level_no", &level_next_controller::level_no);
  r.field("count", &level_next_controller::count);
  r.field("TotalPanels", &level_next_controller::TotalPanels);
  r.field("LevelsInPanel", &level_next_controller::LevelsInPanel);
  r.field("panel_no", &level_next_controller::panel_no);
  r.field("LastMousePos", &level_next_controller::LastMousePos);
  r.field("PanelToOpen", &level_next_controller::PanelToOpen);
  r.field("unlocked_levels", &level_next_controller::unlocked_levels);
  r.field("locked_levels", &level_next_controller::locked_levels);
  r.field("swipe_threshold", &level_next_controller::swipe_threshold);
  r.field("page_text", &level_next_controller::page_text);
  r.field("mission_text", &level_next_controller::mission_text);
  r.method("next_btn_click", &level_next_controller::next_btn_click);
  r.method("pre_btn_click", &level_next_controller::pre_btn_click);
  r.method("Reset_levek", &level_next_controller::Reset_levek);
  r.method("off_panels", &level_next_controller::off_panels);
  r.method("swipe", &level_next_controller::swipe);
}
