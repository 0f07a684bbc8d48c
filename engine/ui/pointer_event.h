#pragma once
// Pointer events (a finger, or the mouse as finger 0) delivered to behaviours of the
// interface. A behaviour takes part by deriving from the handler interfaces it needs; an
// event goes to the first object, from the one under the pointer up through its parents,
// that has a handler for it.
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {

struct PointerEvent {
  int pointer_id = 0;        // finger id; the mouse is finger 0
  Vec2 position{0.0f};       // window pixels, bottom-left origin
  Vec2 delta{0.0f};          // since the previous event of this pointer
  Vec2 press_position{0.0f};
  bool dragging = false;
  ObjectRef hit;             // the raycast target under the pointer, if any
  ObjectRef press;           // the object that received the pointer down
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEvent& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEvent& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void on_pointer_enter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void on_pointer_exit(const PointerEvent& e) = 0;
};
// Dragging comes as one interface: a drag target must see all three phases.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_begin_drag(const PointerEvent&) {}
  virtual void on_drag(const PointerEvent& e) = 0;
  virtual void on_end_drag(const PointerEvent&) {}
  // Starts dragging at once on the press, without the movement threshold (sliders, sticks).
  virtual bool drag_immediately() const { return false; }
};

}  // namespace engine::ui
