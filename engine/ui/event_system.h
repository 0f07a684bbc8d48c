#pragma once
// Turns this frame's touches (the mouse is finger 0) into pointer events on the interface.
// Runs right after the input service, before Updates. Each finger has its own press,
// click and drag targets, so two fingers work two controls at once; a control keeps the
// finger that started on it until that finger lifts.
#include <array>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/system.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class EventSystem final : public System {
 public:
  explicit EventSystem(World& world);
  int order() const override { return -900; }
  void begin_frame(World& world) override;

  float drag_threshold = 10.0f;  // window pixels before a press becomes a drag

  // Whether a finger (or the mouse) is on an interface element this frame; game code
  // uses it to keep touches on controls from also turning the camera.
  bool is_pointer_over_ui(int pointer_id) const;
  GameObject* pressed_object(int pointer_id) const;  // the object that took the pointer down
  GameObject* dragged_object(int pointer_id) const;

 private:
  struct Pointer {
    int id = -1;
    Vec2 press_position{0.0f};
    Vec2 last_position{0.0f};
    ObjectRef hit, press, click, drag, hover;
    bool dragging = false;
    bool eligible_for_click = false;
  };

  Pointer* find(int id);
  const Pointer* find(int id) const;
  void begin(Pointer& p, int id, Vec2 pos);
  void move(Pointer& p, Vec2 pos);
  void finish(Pointer& p, Vec2 pos, bool cancelled);
  void update_hover(Pointer& p, Vec2 pos, GameObject* hit);
  PointerEvent make_event(const Pointer& p, Vec2 pos) const;

  World& world_;
  std::array<Pointer, 16> pointers_;
  Pointer mouse_hover_;  // the mouse with no button held, for highlights
};

}  // namespace engine::ui
