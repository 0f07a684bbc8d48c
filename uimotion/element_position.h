#pragma once
// An element's local position as the movers read and write it: for an interface element
// (one with a RectTransform) its anchored position, which is what places it in its
// parent; for any other object its transform's local position.
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace uimotion {

class ElementPosition {
 public:
  void bind(engine::GameObject& object);
  engine::Vec3 get() const;
  void set(const engine::Vec3& p) const;
  // Moves by `offset` in the element's own axes (its local rotation applied).
  void move_in_own_axes(const engine::Vec3& offset) const;

 private:
  engine::GameObject* object_ = nullptr;
  engine::Ref<engine::ui::RectTransform> rect_;
};

}  // namespace uimotion
