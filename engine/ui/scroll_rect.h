#pragma once
// A draggable content rectangle inside a viewport (pair it with a RectMask on the
// viewport). The content follows the finger on the enabled axes and is clamped so it
// never leaves a gap at either end; inertia is off unless asked for.
#include "engine/ui/event.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect : public Behaviour, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Clamped;
  bool inertia = false;
  float deceleration_rate = 0.135f;  // velocity kept after one second

  Event<Vec2>& on_value_changed() { return on_value_changed_; }
  Event<>& on_begin_drag_event() { return on_begin_drag_; }
  Event<>& on_end_drag_event() { return on_end_drag_; }
  bool is_dragging() const { return drag_pointer_ >= 0; }
  Vec2 velocity() const { return velocity_; }  // window pixels per second

  // 0 at the left / bottom end, 1 at the right / top end.
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 p);

  void on_disable() override;
  void late_update() override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;
  static void reflect(Reflect<ScrollRect>& r);

 private:
  RectTransform* view() const;
  // Moves the content by a window-pixel offset, clamping as configured.
  void move_content(Vec2 screen_offset_from_start);
  Vec2 clamp_offset() const;  // window pixels that would put the content back in range
  void shift_content(Vec2 screen_delta);

  Event<Vec2> on_value_changed_;
  Event<> on_begin_drag_;
  Event<> on_end_drag_;
  int drag_pointer_ = -1;
  Vec2 press_screen_{0.0f};
  Vec2 content_start_{0.0f};
  Vec2 last_screen_{0.0f};
  Vec2 velocity_{0.0f};
};

}  // namespace engine::ui
