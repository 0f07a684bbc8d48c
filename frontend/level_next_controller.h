#pragma once
// The paged level grid of one mission. Slots 1..LevelsInPanel of `unlocked_levels` (a
// button with a LevelUnlockedHandler each) and `locked_levels` (their lock overlays) show
// one page of the mission's 495 levels; element 0 of both is a placeholder. Levels up to
// the highest unlocked one of the mission (`main_menu_1::mission_no`) show their button,
// the highest highlighted and pulsing; the rest show their lock. A button starts its
// level of the mission (`MyLevel`, 1..495) and shows the level's number on the whole
// ladder (mission 2's first is 496). Slots past the mission's last level show nothing.
//
// Pages: ceil(495 / LevelsInPanel), so the last levels always have a page; no slots, no
// pages (nothing is shown and paging does nothing). Next and Prev wrap. A swipe is one
// drag of any pointer (the mouse is finger 0, one path for both): a horizontal travel of
// more than `swipe_threshold` canvas units (the 1280 x 800 reference, whatever the
// window) turns one page, right to left for the next; exactly the threshold does nothing.
// Showing the grid plays no sound; a page turned by a press or a swipe clicks.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {
class Text;
}

class level_next_controller : public engine::Behaviour, public engine::ui::DragHandler {
 public:
  int level_no = 0;  // "levels_unlocked", kept inside the ladder
  int count = 1;     // the page shown, from 1
  int TotalPanels = 0;
  int LevelsInPanel = 0;
  float panel_no = 0;  // the mission's highest unlocked level / LevelsInPanel
  engine::Vec3 LastMousePos{0.0f};
  engine::ObjectRef PanelToOpen;  // the page container; its Animator takes "next" and "pre"
  std::vector<engine::ObjectRef> unlocked_levels;
  std::vector<engine::ObjectRef> locked_levels;
  float swipe_threshold = 600.0f;
  engine::Ref<engine::ui::Text> page_text;     // "2 / 33", when set
  engine::Ref<engine::ui::Text> mission_text;  // "MISSION 2", when set

  void on_enable() override;
  void next_btn_click();
  void pre_btn_click();
  void Reset_levek();
  void off_panels();
  // A finished swipe: the pointer's x where it began minus where it ended, in canvas units.
  void swipe(float dx);

  void on_begin_drag(const engine::ui::PointerEvent& e) override;
  void on_drag(const engine::ui::PointerEvent&) override {}
  void on_end_drag(const engine::ui::PointerEvent& e) override;

  // The highest unlocked level inside the shown mission (0..495).
  int highest_in_mission() const;

  static void reflect(engine::Reflect<level_next_controller>& r);

 private:
  void activate();
  void show_page(int page);
  void turn(int step, const char* trigger);
  float canvas_units(float pixels) const;
};
