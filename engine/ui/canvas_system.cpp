/*
 * Keeps the list of enabled canvases and walks their hierarchies for two jobs: build() fills a
 * draw list and raycast() finds the object under a point. Both sort the list first, then give
 * visit() a callback that receives an object with its layout and clip, and returns false to skip
 * the subtree. Because they share one order, what is drawn last is also what is hit.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

// Visits every active object of a canvas in draw order with its layout.
template <class F>
void visit(const GameObject& object, const Layout& layout, F& fn) {
  Layout l = layout;
  if (const RectMask* mask = object.get<RectMask>(); mask && mask->enabled()) {
    Rect bounds = transformed_bounds(l.to_screen, l.rect);
    // Nested masks only narrow the clip. The mask's own object is clipped too, because this runs
    // before fn.
    l.clip = l.clipped ? intersect(l.clip, bounds) : bounds;
    l.clipped = true;
  }
  if (!fn(object, l)) return;
  for (const GameObject* child : object.children()) {
    if (!child->active_in_hierarchy()) continue;
    // An enabled nested canvas has its own entry in canvases_, so descending here would draw it
    // twice. A disabled one is walked as a plain part of its parent.
    if (const Canvas* c = child->get<Canvas>(); c && c->enabled()) continue;
    visit(*child, child_layout(l, *child), fn);
  }
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : world_(world) { canvases_.reserve(16); }

uint64_t CanvasSystem::add_canvas(Canvas& canvas) {
  Ref<Canvas> ref(canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
  // A canvas that is enabled again gets a higher serial, so it moves above others with the same
  // sort_order.
  return next_serial_++;
}

void CanvasSystem::remove_canvas(Canvas& canvas) { std::erase(canvases_, Ref<Canvas>(canvas)); }

void CanvasSystem::sort_canvases() {
  // Dead references go first because the comparisons below dereference the entries.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // Insertion sort: stable, in place, and nearly free on an already sorted list.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    for (size_t j = i; j > 0; --j) {
      const Canvas& a = *canvases_[j - 1];
      const Canvas& b = *canvases_[j];
      bool out_of_order = a.sort_order > b.sort_order ||
                          (a.sort_order == b.sort_order && a.enable_serial() > b.enable_serial());
      if (!out_of_order) break;
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
}

void CanvasSystem::render(World& world) {
  auto& overlay = world.service<FrameOverlay>();
  // Cleared even when nothing draws, so the last frame's triangles do not linger.
  overlay.canvas.clear();
  if (!overlay.drawing) return;
  build(overlay.canvas);
}

void CanvasSystem::build(DrawList& out) {
  sort_canvases();
  auto draw = [&](const GameObject& object, const Layout& l) {
    // Clips can only shrink further down, so an empty one rules out the whole subtree.
    if (l.clipped && (l.clip.width <= 0 || l.clip.height <= 0)) return false;
    for (const auto& b : object.behaviours()) {
      auto* g = dynamic_cast<const Graphic*>(b.get());
      if (!g || !g->is_active_and_enabled()) continue;
      if (l.clipped) {
        Rect bounds = transformed_bounds(l.to_screen, l.rect);
        if (intersect(bounds, l.clip).width <= 0) continue;  // scrolled out of view
      }
      g->populate(out, l);
    }
    return true;
  };
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c || !c->is_active_and_enabled()) continue;
    visit(c->game_object(), canvas_layout(*c), draw);
  }
}

GameObject* CanvasSystem::raycast(Vec2 p) {
  sort_canvases();
  const GameObject* top = nullptr;
  auto test = [&](const GameObject& object, const Layout& l) {
    if (l.clipped && !l.clip.contains(p)) return false;  // nothing below a mask can be hit outside it
    for (const auto& b : object.behaviours()) {
      auto* g = dynamic_cast<const Graphic*>(b.get());
      if (!g || !g->raycast_target || !g->is_active_and_enabled()) continue;
      if (g->hit(apply(glm::inverse(l.to_screen), p), l)) {
        // Later hits overwrite this one, so the walk runs to the end and the last object in draw
        // order wins.
        top = &object;
        break;
      }
    }
    return true;
  };
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c || !c->is_active_and_enabled()) continue;
    visit(c->game_object(), canvas_layout(*c), test);
  }
  return const_cast<GameObject*>(top);
}

}  // namespace engine::ui
