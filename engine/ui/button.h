#pragma once
// A pressable element: click listeners, an interactable flag and colour tints on its
// target graphic for the normal, highlighted, pressed and disabled states.
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> target_graphic;  // the object's own graphic when left empty
  Color normal_color{1, 1, 1, 1};
  Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  Event<>& on_click() { return on_click_; }
  // Presses the button as a player would: true (and the listeners run) when its object
  // is active in the hierarchy and it is interactable.
  bool press();
  bool is_pressed() const { return press_pointer_ >= 0; }
  bool is_highlighted() const { return hovered_; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_pointer_click(const PointerEvent& e) override;
  void on_pointer_enter(const PointerEvent& e) override;
  void on_pointer_exit(const PointerEvent& e) override;
  static void reflect(Reflect<Button>& r);

 private:
  void apply_tint();

  Event<> on_click_;
  int press_pointer_ = -1;
  bool hovered_ = false;
};

}  // namespace engine::ui
