/*
 * Eases the content toward the last entry of bttn until the highest unlocked level nears mid_coll
 * or a drag starts; after that it only pulls the content back when it has passed an end. start
 * marks the opening glide and speed sets the easing rate. The 2D boxes serve as position markers:
 * on_enable strips the levels below the highest, update strips that one on arrival, and on_disable
 * adds back what is missing for the next showing.
 */
#include "frontend/level_scroll_arrival.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/level_ladder.h"

using engine::GameObject;
using engine::physics::BoxCollider2D;
using engine::physics::RigidBody2D;

namespace {

constexpr float kArrival = 0.2f;
constexpr float kArrivedSpeed = 10.0f;
constexpr float kPausedStep = 0.2f;

engine::ui::RectTransform* rect_of(const engine::ObjectRef& o) {
  return engine::component<engine::ui::RectTransform>(o);
}

}  // namespace

// The index is the level number held inside the list: with 101 elements, level 300 uses element
// 100. The empty test comes first because size() - 1 would wrap.
GameObject* levelSelection_Scroll::highest() const {
  if (unlocked.empty()) return nullptr;
  const size_t n = std::min(static_cast<size_t>(std::max(unlocked_level_number, 0)), unlocked.size() - 1);
  return unlocked[n].get();
}

void levelSelection_Scroll::strip(GameObject& level) {
  engine::World& w = level.world();
  if (auto* body = level.get<RigidBody2D>()) w.destroy(*body);
  if (auto* box = level.get<BoxCollider2D>()) w.destroy(*box);
}

void levelSelection_Scroll::on_enable() {
  speed = 0.2f;
  if (auto* rt = rect_of(panel)) rt->anchored_position = engine::Vec2(0);
  start = true;
  unlocked_level_number = frontend::ladder::stored_unlocked();
  GameObject* top = highest();
  // The size is taken now because arrival destroys this box, and on_disable needs it to build the
  // new ones. If there is no box, the earlier values stay.
  if (top)
    if (const auto* box = top->get<BoxCollider2D>()) {
      coll_size_x = box->size().x;
      coll_size_y = box->size().y;
    }
  // Covers the levels below the highest. When the stored level lies beyond the list, the loop
  // reaches the last element, which is then top itself, and the comparison spares it.
  const int last = std::min(unlocked_level_number, static_cast<int>(unlocked.size()));
  for (int i = 1; i < last; ++i)
    if (GameObject* level = unlocked[static_cast<size_t>(i)].get(); level && level != top) strip(*level);
}

void levelSelection_Scroll::update() {
  GameObject* top = highest();
  const BoxCollider2D* box = top ? top->get<BoxCollider2D>() : nullptr;
  // Once the top level has lost its box this test fails, so arrival is handled once per showing.
  if (box && mid_coll.get()) {
    const auto d = world().service<engine::physics::Physics2D>().distance(*box, *mid_coll.get());
    if (d.valid && d.distance < kArrival) {
      // From here speed only serves the pull back to the ends, which is 50 times quicker than the
      // opening glide. Clearing start in the same pass stops this frame's glide as well.
      speed = kArrivedSpeed;
      start = false;
      strip(*top);
    }
  }
  const bool vertical = Scroll_Type == selectType::VERTICAL;
  auto axis = [vertical](const engine::ui::RectTransform& rt) {
    return vertical ? rt.anchored_position.y : rt.anchored_position.x;
  };
  // The content moves opposite to the element it brings in: a last entry at x = 1500 needs the
  // content at -1500.
  if (start && !bttn.empty())
    if (const auto* last = rect_of(bttn.back())) LerpToBttn(-axis(*last));
  const auto* content = rect_of(panel);
  // The ends are not enforced during a drag, so the content can be pulled past them and eases back
  // after release.
  if (dragging || !content || bttn.empty()) return;
  const auto* first = rect_of(bttn.front());
  const auto* last = rect_of(bttn.back());
  if (!first || !last) return;
  const float at = axis(*content);
  // Entries run toward positive x: with the first at 0 and the last at 1500, the content belongs
  // between -1500 and 0, and at 40 it is eased back to 0.
  if (Scroll_Type == selectType::HORIZONTAL) {
    if (at > -axis(*first))
      LerpToBttn(-axis(*first));
    else if (at < -axis(*last))
      LerpToBttn(-axis(*last));
  } else if (vertical) {
    // Entries run downward, toward negative y, so the comparisons are mirrored: a first at 0 and a
    // last at -900 keep the content between 0 and 900.
    if (at < -axis(*first))
      LerpToBttn(-axis(*first));
    else if (at > -axis(*last))
      LerpToBttn(-axis(*last));
  }
}

// Covers a fraction of the remaining way per call, so it slows as it nears the target: at speed 10
// and a frame of 0.02 seconds, 0 moves toward -1500 by a fifth to -300, then to -540. The clamp
// stops a long frame from overshooting. Below a time scale of 0.1 a fixed fraction replaces the
// frame time, which would all but stop the movement.
void levelSelection_Scroll::LerpToBttn(float target) {
  auto* rt = rect_of(panel);
  if (!rt) return;
  const auto& t = world().time();
  const float f = t.time_scale >= 0.1f ? std::clamp(t.delta_time * speed, 0.0f, 1.0f) : kPausedStep;
  float& v = Scroll_Type == selectType::VERTICAL ? rt->anchored_position.y : rt->anchored_position.x;
  v += (target - v) * f;
}

// Each part is added only where it is missing, so levels that kept theirs get no second one and
// keep their own box size.
void levelSelection_Scroll::on_disable() {
  for (size_t i = 1; i < unlocked.size(); ++i) {
    GameObject* level = unlocked[i].get();
    if (!level) continue;
    if (!level->get<RigidBody2D>()) level->add<RigidBody2D>();
    if (!level->get<BoxCollider2D>()) level->add<BoxCollider2D>().set_size({coll_size_x, coll_size_y});
  }
}

// Clearing start ends the opening glide until the next showing; EndDrag only lets the end limits
// work again.
void levelSelection_Scroll::StartDrag() {
  dragging = true;
  start = false;
}

void levelSelection_Scroll::EndDrag() { dragging = false; }

void levelSelection_Scroll::reflect(engine::Reflect<levelSelection_Scroll>& r) {
  r.name("levelSelection_Scroll");
  r.field("Scroll_Type", &levelSelection_Scroll::Scroll_Type);
  r.field("mid_coll", &levelSelection_Scroll::mid_coll);
  r.field("unlocked", &levelSelection_Scroll::unlocked);
  r.field("panel", &levelSelection_Scroll::panel);
  r.field("bttn", &levelSelection_Scroll::bttn);
  r.field("center", &levelSelection_Scroll::center);
  r.field("dragging", &levelSelection_Scroll::dragging);
  r.field("unlocked_level_number", &levelSelection_Scroll::unlocked_level_number);
  r.field("coll_size_x", &levelSelection_Scroll::coll_size_x);
  r.field("coll_size_y", &levelSelection_Scroll::coll_size_y);
  r.field("speed", &levelSelection_Scroll::speed);
  r.field("start", &levelSelection_Scroll::start);
  r.method("StartDrag", &levelSelection_Scroll::StartDrag);
  r.method("EndDrag", &levelSelection_Scroll::EndDrag);
  r.method("LerpToBttn", &levelSelection_Scroll::LerpToBttn);
}
