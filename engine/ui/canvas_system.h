#pragma once
// Draws every enabled canvas into the frame overlay and answers "what is under this
// point". Order is draw order: canvases by sort order (ties by the order they were
// enabled), then depth first through the hierarchy, so later siblings and children are
// above. A nested canvas is drawn as a canvas of its own, not as part of its parent.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/system.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class DrawList;

class CanvasSystem final : public System {
 public:
  explicit CanvasSystem(World& world);
  int order() const override { return 50; }
  void render(World& world) override;

  uint64_t add_canvas(Canvas& canvas);
  void remove_canvas(Canvas& canvas);

  // The topmost active raycast-target graphic's object under a window point, or null.
  GameObject* raycast(Vec2 screen_point);
  // Appends every canvas's triangles (what render() does when a renderer draws).
  void build(DrawList& out);

 private:
  void sort_canvases();

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t next_serial_ = 1;
};

}  // namespace engine::ui
