/*
 * Routes position reads and writes to the RectTransform when the bound object has one, and
 * otherwise to its transform. bind() must come first: before it, get() gives zero and the writes
 * do nothing.
 */
#include "uimotion/element_position.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace uimotion {

void ElementPosition::bind(engine::GameObject& object) {
  object_ = &object;
  rect_ = engine::Ref<engine::ui::RectTransform>(object.get<engine::ui::RectTransform>());
}

engine::Vec3 ElementPosition::get() const {
  // An anchored position has no z, so z reads as 0 here and set() drops it.
  if (const auto* r = rect_.get()) return {r->anchored_position.x, r->anchored_position.y, 0};
  return object_ ? object_->transform().local_position() : engine::Vec3{};
}

void ElementPosition::set(const engine::Vec3& p) const {
  if (auto* r = rect_.get()) {
    r->anchored_position = {p.x, p.y};
    return;
  }
  if (object_) object_->transform().set_local_position(p);
}

// An offset of {-200, 0, 0} on an element turned 90 degrees about z moves it by {0, -200, 0}.
void ElementPosition::move_in_own_axes(const engine::Vec3& offset) const {
  if (!object_) return;
  set(get() + object_->transform().local_rotation() * offset);
}

}  // namespace uimotion
