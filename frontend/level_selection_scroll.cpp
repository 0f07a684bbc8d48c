/*
 * Slides a level list over a set number of frames so that the highest unlocked level comes to a
 * marker. on_enable starts a routine that lets one frame pass before measure records the start and
 * destination; update then interpolates between them while start is set. Disabling puts the panel
 * back, so the next showing measures from the unmoved position.
 */
#include "frontend/level_selection_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/rect_transform.h"
#include "frontend/level_ladder.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// Steps of 1/frames add up to a hair over 1 on the last one; that step still places.
constexpr float kStepSlack = 1e-4f;
}  // namespace

void LevelSelectionScroll::on_enable() { start_routine(begin(), "begin"); }

engine::Routine LevelSelectionScroll::begin() {
  // measure reads element positions, so it waits for the next frame instead of reading them while
  // the list is being enabled.
  co_await engine::next_frame();
  measure();
}

void LevelSelectionScroll::measure() {
  GameObject* moved = panel.get();
  GameObject* marker = Com1.get();
  // Starts one step in, not at 0: with 20 frames the first update places at 0.05 and the twentieth
  // at 1. Zero or fewer frames jump straight to the end.
  time_Fac = frames > 0 ? 1.0f / frames : 1.0f;
  if (!moved) return;
  // Recorded before the early returns below, so on_disable has a position to restore even when
  // nothing slides.
  OriginalPos_PanelObj = InitalPos = engine::ui::element_position(*moved);
  placed_ = true;
  if (GameObject* up = game_object().parent())
    if (auto* holder = up->get<level_selection_locking>()) Levels_Unlocked = holder->unlocked_levels;
  const int stored = frontend::ladder::stored_unlocked();
  // 495 stays 495, but 496 and above slide to level 1.
  UnLocked_Level = stored > frontend::ladder::kLevelsInMission ? 1 : stored;
  if (Levels_Unlocked.empty() || !marker) return;
  const size_t index = std::min(static_cast<size_t>(UnLocked_Level), Levels_Unlocked.size() - 1);
  GameObject* level = Levels_Unlocked[index].get();
  if (!level) return;
  const Vec3 a = engine::ui::element_position(*marker);
  const Vec3 b = engine::ui::element_position(*level);
  const bool vertical = Scroll_Type == selectType::VERTICAL;
  // The distance has no sign; the axis sets the direction, left for a horizontal list and up for a
  // vertical one. A marker at x = 400 and a level at 1600 move the panel by -1200.
  distance = std::fabs(vertical ? a.y - b.y : a.x - b.x);
  DestPos = InitalPos + (vertical ? Vec3(0, distance, 0) : Vec3(-distance, 0, 0));
  start = true;
}

void LevelSelectionScroll::update() {
  if (!start) return;
  // With 20 frames the last placing step may come out a hair over 1 and still has to run; the
  // next, near 1.05, ends the slide.
  if (time_Fac > 1.0f + kStepSlack) {
    start = false;
    return;
  }
  if (GameObject* moved = panel.get()) {
    const bool known = Scroll_Type == selectType::HORIZONTAL || Scroll_Type == selectType::VERTICAL;
    const Vec3 at = known ? InitalPos + (DestPos - InitalPos) * std::clamp(time_Fac, 0.0f, 1.0f) : Vec3(0.0f);
    engine::ui::set_element_position(*moved, at);
  }
  // Counts frames, not seconds, so the slide takes longer at a lower frame rate.
  time_Fac += frames > 0 ? 1.0f / frames : 1.0f;
}

void LevelSelectionScroll::on_disable() {
  start = false;
  // placed_ guards a list disabled before its first measurement, when there is no recorded
  // position to return to.
  if (GameObject* moved = panel.get(); moved && placed_) engine::ui::set_element_position(*moved, OriginalPos_PanelObj);
}

// A drag cancels the slide where it stands; it starts again only on the next showing.
void LevelSelectionScroll::StartDrag() { start = false; }

void LevelSelectionScroll::reflect(engine::Reflect<LevelSelectionScroll>& r) {
  r.name("LevelSelectionScroll");
  r.field("Scroll_Type", &LevelSelectionScroll::Scroll_Type);
  r.field("frames", &LevelSelectionScroll::frames);
  r.field("Com1", &LevelSelectionScroll::Com1);
  r.field("panel", &LevelSelectionScroll::panel);
  r.field("OriginalPos_PanelObj", &LevelSelectionScroll::OriginalPos_PanelObj);
  r.field("Levels_Unlocked", &LevelSelectionScroll::Levels_Unlocked);
  r.field("UnLocked_Level", &LevelSelectionScroll::UnLocked_Level);
  r.field("start", &LevelSelectionScroll::start);
  r.field("distance", &LevelSelectionScroll::distance);
  r.field("InitalPos", &LevelSelectionScroll::InitalPos);
  r.field("DestPos", &LevelSelectionScroll::DestPos);
  r.field("time_Fac", &LevelSelectionScroll::time_Fac);
  r.method("StartDrag", &LevelSelectionScroll::StartDrag);
}
