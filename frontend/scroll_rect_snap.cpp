/*
 * Measures a list of buttons against a reference point and pulls the content back when it has been
 * moved past either end. update refreshes the offsets and the nearest button, then calls
 * LerpToBttn only if the list is not being dragged and lies outside its range. One base class
 * serves both directions: `vertical_`, fixed at construction, chooses the axis, the signs and the
 * glide rate.
 */
#include "frontend/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

using engine::GameObject;

namespace {

constexpr float kPausedStep = 0.2f;
constexpr float kHorizontalRate = 10.0f;
constexpr float kVerticalRate = 15.0f;

engine::ui::RectTransform* rect_of(const engine::ObjectRef& o) {
  return engine::component<engine::ui::RectTransform>(o);
}

}  // namespace

float ScrollRectSnapBase::axis_of_anchor(const engine::ObjectRef& o) const {
  const auto* rt = rect_of(o);
  if (!rt) return 0;
  return vertical_ ? rt->anchored_position.y : rt->anchored_position.x;
}

void ScrollRectSnapBase::start() {
  bttnLength = static_cast<int>(bttn.size());
  distance.assign(bttn.size(), 0.0f);
  distReposition.assign(bttn.size(), 0.0f);
  // The spacing is taken from the first two buttons only and cut to a whole number: anchors at 0
  // and 250.7 give 250.
  bttnDistance = bttn.size() >= 2 ? static_cast<int>(std::fabs(axis_of_anchor(bttn[1]) - axis_of_anchor(bttn[0]))) : 0;
}

void ScrollRectSnapBase::update() {
  GameObject* reference = center.get();
  if (bttn.empty() || !reference) return;
  // start sizes distance and distReposition to match bttn; without this the loop below would index
  // past their ends after the list grew.
  if (distance.size() != bttn.size()) start();  // the list changed since
  const engine::Vec3 c = engine::ui::element_position(*reference);
  for (size_t i = 0; i < bttn.size(); ++i) {
    GameObject* b = bttn[i].get();
    if (!b) continue;
    const engine::Vec3 p = engine::ui::element_position(*b);
    distReposition[i] = vertical_ ? c.y - p.y : c.x - p.x;
    distance[i] = std::fabs(distReposition[i]);
  }
  // With distances 40, 10, 10 the `<=` moves on to index 2.
  size_t nearest = 0;
  for (size_t i = 1; i < distance.size(); ++i)
    if (distance[i] <= distance[nearest]) nearest = i;
  minButtonNum = static_cast<int>(nearest);
  const auto* content = rect_of(panel);
  // The nearest button is already updated at this point, so it stays current during a drag too.
  if (dragging || !content) return;
  const float at = vertical_ ? content->anchored_position.y : content->anchored_position.x;
  const float first = axis_of_anchor(bttn.front()), last = axis_of_anchor(bttn.back());
  // The content moves against its buttons, hence the minus signs. With horizontal anchors from 0
  // to 600 the content may lie between -600 and 0: at 50 it glides to 0, at -700 to -600. Vertical
  // anchors run downwards, so 0 to -600 allows 0 to 600 and the comparisons turn round.
  if (!vertical_) {
    if (at > -first)
      LerpToBttn(-first);
    else if (at < -last)
      LerpToBttn(-last);
  } else {
    if (at < -first)
      LerpToBttn(-first);
    else if (at > -last)
      LerpToBttn(-last);
  }
}

void ScrollRectSnapBase::LerpToBttn(float target) {
  auto* rt = rect_of(panel);
  if (!rt) return;
  const auto& t = world().time();
  // f is the share of the remaining gap covered in this frame: 0.016 s at rate 10 covers 16
  // percent. The clamp to 1 makes a long frame land on the target instead of overshooting it.
  // Below a time scale of 0.1 the horizontal list takes a fixed step that does not depend on
  // delta_time.
  float f = 0;
  if (vertical_)
    f = std::clamp(t.delta_time * kVerticalRate, 0.0f, 1.0f);
  else
    f = t.time_scale >= 0.1f ? std::clamp(t.delta_time * kHorizontalRate, 0.0f, 1.0f) : kPausedStep;
  float& v = vertical_ ? rt->anchored_position.y : rt->anchored_position.x;
  v += (target - v) * f;
}

// The casts turn pointers to base members into pointers to members of T, the type the reflection
// object is made for. The template is defined in this source file, so the reflect methods that use
// it must stay here as well.
template <class T>
void ScrollRectSnapBase::reflect_fields(engine::Reflect<T>& r) {
  using B = ScrollRectSnapBase;
  r.field("panel", static_cast<engine::ObjectRef T::*>(&B::panel));
  r.field("bttn", static_cast<std::vector<engine::ObjectRef> T::*>(&B::bttn));
  r.field("center", static_cast<engine::ObjectRef T::*>(&B::center));
  r.field("distance", static_cast<std::vector<float> T::*>(&B::distance));
  r.field("distReposition", static_cast<std::vector<float> T::*>(&B::distReposition));
  r.field("dragging", static_cast<bool T::*>(&B::dragging));
  r.field("bttnDistance", static_cast<int T::*>(&B::bttnDistance));
  r.field("minButtonNum", static_cast<int T::*>(&B::minButtonNum));
  r.field("bttnLength", static_cast<int T::*>(&B::bttnLength));
  r.method("StartDrag", static_cast<void (T::*)()>(&B::StartDrag));
  r.method("EndDrag", static_cast<void (T::*)()>(&B::EndDrag));
  r.method("LerpToBttn", static_cast<void (T::*)(float)>(&B::LerpToBttn));
}

void ScrollRectSnap_CS::reflect(engine::Reflect<ScrollRectSnap_CS>& r) {
  r.name("ScrollRectSnap_CS");
  reflect_fields(r);
}

void ScrollRectSnap_vertical::reflect(engine::Reflect<ScrollRectSnap_vertical>& r) {
  r.name("ScrollRectSnap_vertical");
  reflect_fields(r);
}
