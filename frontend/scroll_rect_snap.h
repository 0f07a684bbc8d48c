#pragma once
// The snapping lists' measure: every frame each button's offset from the reference point
// `center` along the list's axis (`distReposition`, its size in `distance`) and the
// nearest button (`minButtonNum`, the last of equals); while not dragged, the content
// `panel` glides back inside its ends, so neither end leaves a gap. Positions are the
// interface's (an element's pivot in canvas units, docs/ui.md); the ends are the buttons'
// anchored positions inside the content. `ScrollRectSnap_CS` runs along x (glide: frame
// time × 10, or 0.2 a frame while paused), `ScrollRectSnap_vertical` along y (frame time
// × 15). An empty list measures nothing; StartDrag and EndDrag come from the list's drag.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class ScrollRectSnapBase : public engine::Behaviour {
 public:
  engine::ObjectRef panel;
  std::vector<engine::ObjectRef> bttn;
  engine::ObjectRef center;
  std::vector<float> distance;
  std::vector<float> distReposition;
  bool dragging = false;
  int bttnDistance = 0;
  int minButtonNum = 0;
  int bttnLength = 0;

  void start() override;
  void update() override;
  void StartDrag() { dragging = true; }
  void EndDrag() { dragging = false; }
  void LerpToBttn(float target);

 protected:
  explicit ScrollRectSnapBase(bool vertical) : vertical_(vertical) {}
  template <class T>
  static void reflect_fields(engine::Reflect<T>& r);

 private:
  float axis_of_anchor(const engine::ObjectRef& o) const;
  bool vertical_;
};

class ScrollRectSnap_CS : public ScrollRectSnapBase {
 public:
  ScrollRectSnap_CS() : ScrollRectSnapBase(false) {}
  static void reflect(engine::Reflect<ScrollRectSnap_CS>& r);
};

class ScrollRectSnap_vertical : public ScrollRectSnapBase {
 public:
  ScrollRectSnap_vertical() : ScrollRectSnapBase(true) {}
  static void reflect(engine::Reflect<ScrollRectSnap_vertical>& r);
};
