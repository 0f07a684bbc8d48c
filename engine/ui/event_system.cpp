/*
 * Follows each finger from press to release in one of 16 slots and calls the pointer handlers of
 * the objects it meets. begin_frame() sends the touch phases to begin(), move() or finish(), which
 * raycast the canvases and call their targets through deliver(). Press, click and drag targets are
 * chosen once, in begin(), and kept as references, while hit and hover follow the finger.
 * mouse_hover_ tracks a mouse that is not pressing, outside the slots.
 */
#include "engine/ui/event_system.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

template <class H>
bool has_handler(const GameObject& o) {
  // Only enabled handlers count, so a disabled Button lets the press go on to a parent, while one
  // that is merely not interactable still takes it.
  for (const auto& b : o.behaviours())
    if (b->is_active_and_enabled() && dynamic_cast<H*>(b.get())) return true;
  return false;
}

// The object itself or the nearest parent with a live handler of this kind.
template <class H>
GameObject* handler_above(GameObject* o) {
  for (; o; o = o->parent())
    if (o->active_in_hierarchy() && has_handler<H>(*o)) return o;
  return nullptr;
}

// Calls every live handler of this kind on the object. Indexes, not iterators: a handler
// may add behaviours to its own object.
template <class H, class F>
void deliver(const ObjectRef& target, F&& call) {
  GameObject* o = target.get();
  if (!o || !o->active_in_hierarchy()) return;
  for (size_t i = 0; i < o->behaviours().size(); ++i) {
    Behaviour* b = o->behaviours()[i].get();
    if (!b->is_active_and_enabled()) continue;
    if (auto* h = dynamic_cast<H*>(b)) call(*h);
    // A handler may have switched the object off, and the remaining ones must then hear nothing.
    if (!o->active_in_hierarchy()) return;
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem::Pointer* EventSystem::find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const EventSystem::Pointer* EventSystem::find(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

PointerEvent EventSystem::make_event(const Pointer& p, Vec2 pos) const {
  PointerEvent e;
  e.pointer_id = p.id;
  e.position = pos;
  // Zero during begin(), where last_position is the press itself. In a move it is the step since
  // the last frame, because begin_frame() stores last_position only after the handlers have run.
  e.delta = pos - p.last_position;
  e.press_position = p.press_position;
  e.dragging = p.dragging;
  e.hit = p.hit;
  e.press = p.press;
  return e;
}

void EventSystem::begin_frame(World& world) {
  auto& input = world.service<input::Input>();
  for (const input::Touch& t : input.touches()) {
    Pointer* p = find(t.finger_id);
    switch (t.phase) {
      case input::TouchPhase::Began:
        if (p) finish(*p, t.position, true);  // a stale press of a reused finger id
        // An id of -1 marks a free slot. With all 16 in use the touch is ignored, and so are its
        // later phases, since find() returns null for them.
        if (!p) p = find(-1);
        if (p) begin(*p, t.finger_id, t.position);
        break;
      case input::TouchPhase::Moved:
        if (p) move(*p, t.position);
        break;
      case input::TouchPhase::Stationary:
        break;
      case input::TouchPhase::Ended:
      case input::TouchPhase::Cancelled:
        if (p) finish(*p, t.position, t.phase == input::TouchPhase::Cancelled);
        break;
    }
    if (p && p->id >= 0) p->last_position = t.position;
  }
  // Pointers whose finger vanished without an end (focus loss is reported as cancel, but
  // be safe against a touch list reset).
  for (Pointer& p : pointers_)
    if (p.id >= 0 && !input.find_touch(p.id)) finish(p, p.last_position, true);

  // The bare mouse highlights what it hovers.
  if (input.mouse_present() && !input.find_touch(0)) {
    mouse_hover_.id = 0;
    Vec2 pos = input.mouse_position();
    update_hover(mouse_hover_, pos, world.service<CanvasSystem>().raycast(pos));
    mouse_hover_.last_position = pos;
  } else if (mouse_hover_.hover) {
    update_hover(mouse_hover_, mouse_hover_.last_position, nullptr);
  }
}

void EventSystem::update_hover(Pointer& p, Vec2 pos, GameObject* hit) {
  GameObject* target = hit;
  while (target && !has_handler<PointerEnterHandler>(*target) && !has_handler<PointerExitHandler>(*target))
    target = target->parent();
  ObjectRef now(target);
  // Moving between the children of one button finds the same target, so no exit and enter pair is
  // sent.
  if (now == p.hover) return;
  PointerEvent e = make_event(p, pos);
  ObjectRef old = p.hover;
  p.hover = now;
  deliver<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.on_pointer_exit(e); });
  deliver<PointerEnterHandler>(now, [&](PointerEnterHandler& h) { h.on_pointer_enter(e); });
}

void EventSystem::begin(Pointer& p, int id, Vec2 pos) {
  p = Pointer{};
  p.id = id;
  p.press_position = pos;
  p.last_position = pos;
  GameObject* hit = world_.service<CanvasSystem>().raycast(pos);
  p.hit = ObjectRef(hit);
  update_hover(p, pos, hit);
  GameObject* click = handler_above<PointerClickHandler>(hit);
  GameObject* down = handler_above<PointerDownHandler>(hit);
  // Without a down handler the click target stands in, so pressed_object() still reports the
  // control.
  p.press = ObjectRef(down ? down : click);
  p.click = ObjectRef(click);
  p.drag = ObjectRef(handler_above<DragHandler>(hit));
  p.eligible_for_click = true;
  PointerEvent e = make_event(p, pos);
  deliver<PointerDownHandler>(p.press, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
  bool immediate = false;
  // One handler's yes is enough to start the drag at the press, without waiting for
  // drag_threshold.
  deliver<DragHandler>(p.drag, [&](DragHandler& h) { immediate = immediate || h.drag_immediately(); });
  if (immediate && p.drag) {
    p.dragging = true;
    e.dragging = true;
    deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.on_begin_drag(e); });
  }
}

void EventSystem::move(Pointer& p, Vec2 pos) {
  GameObject* hit = world_.service<CanvasSystem>().raycast(pos);
  p.hit = ObjectRef(hit);
  update_hover(p, pos, hit);
  // A press at (100, 100) moved to (106, 108) has gone 10 pixels, which meets the default
  // threshold and starts the drag.
  if (p.drag && !p.dragging && glm::length(pos - p.press_position) >= drag_threshold) {
    p.dragging = true;
    PointerEvent e = make_event(p, pos);
    deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.on_begin_drag(e); });
    // A control that takes both the press and the drag keeps its press and can still be clicked.
    if (!(p.press == p.drag)) {
      // Dragging something else (a list under a button) cancels the press.
      deliver<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
      p.press.reset();
      p.eligible_for_click = false;
    }
  }
  if (p.dragging) {
    PointerEvent e = make_event(p, pos);
    deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.on_drag(e); });
  }
}

void EventSystem::finish(Pointer& p, Vec2 pos, bool cancelled) {
  // A cancelled touch hits nothing: handlers still get their up and end-drag calls, but no click.
  GameObject* hit = cancelled ? nullptr : world_.service<CanvasSystem>().raycast(pos);
  p.hit = ObjectRef(hit);
  PointerEvent e = make_event(p, pos);
  deliver<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
  if (!cancelled && p.eligible_for_click && hit) {
    GameObject* click = p.click.get();
    // Releasing on a label inside a button counts as a click on the button; releasing outside it
    // does not.
    if (click && (hit == click || hit->is_child_of(*click)))
      deliver<PointerClickHandler>(p.click, [&](PointerClickHandler& h) { h.on_pointer_click(e); });
  }
  if (p.dragging) deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.on_end_drag(e); });
  // A lifted finger hovers over nothing, so the hovered object gets its exit before the slot is
  // freed.
  update_hover(p, pos, nullptr);
  p = Pointer{};
}

bool EventSystem::is_pointer_over_ui(int pointer_id) const {
  const Pointer* p = find(pointer_id);
  // The press and the drag keep this true for a finger that has slid off its control.
  if (p) return p->hit || p->press || p->dragging;
  if (pointer_id == 0 && mouse_hover_.id == 0) return static_cast<bool>(mouse_hover_.hover);
  return false;
}

GameObject* EventSystem::pressed_object(int pointer_id) const {
  const Pointer* p = find(pointer_id);
  return p ? p->press.get() : nullptr;
}

GameObject* EventSystem::dragged_object(int pointer_id) const {
  const Pointer* p = find(pointer_id);
  // The drag target is known from the press on, but it is reported only once the drag has begun.
  return p && p->dragging ? p->drag.get() : nullptr;
}

}  // namespace engine::ui
