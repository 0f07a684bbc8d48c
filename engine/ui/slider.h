#pragma once
// A value in [min, max] set by pressing or dragging along the track. The fill rectangle
// stretches from the start to the value and the handle sits at it, through their anchors.
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour, public PointerDownHandler, public DragHandler {
 public:
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_rect;
  Ref<RectTransform> handle_rect;

  float value() const { return value_; }
  void set_value(float v);  // clamped, rounded for whole numbers; listeners run on change
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);
  Event<float>& on_value_changed() { return on_value_changed_; }
  bool is_dragging() const { return drag_pointer_ >= 0; }

  void on_enable() override;
  void on_disable() override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;
  bool drag_immediately() const override { return true; }
  static void reflect(Reflect<Slider>& r);

 private:
  float clamp_value(float v) const;
  void set(float v, bool notify);
  void update_visuals();
  RectTransform* track() const;
  void drag_to(Vec2 screen_point);
  bool vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float value_ = 0;
  Event<float> on_value_changed_;
  int drag_pointer_ = -1;
  Vec2 grab_offset_{0.0f};  // where on the handle it was grabbed, in track units
};

}  // namespace engine::ui
