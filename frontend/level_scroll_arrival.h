#pragma once
// levelSelection_Scroll: a level list that glides toward its end on each showing until
// the highest unlocked level's object reaches the view's middle marker `mid_coll` (their
// 2D boxes closer than 0.2), and otherwise keeps its content inside its ends.
//
// Only the highest unlocked level keeps its 2D box and body while the list is shown, so
// only it can arrive; hidden, every level gets them back (boxes of the remembered size).
// The boxes sit on the elements as laid out (docs/ui.md), so arrival is measured on what
// is drawn. Glides move `panel`'s anchored position along the list's axis by the frame
// time × `speed` (0.2 while gliding out, 10 once arrived), or 0.2 of the way a frame while
// the game is paused. A "levels_unlocked" beyond `unlocked` uses its last element; an
// empty `unlocked` or `bttn` glides nothing.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "frontend/level_selection_locking.h"

namespace engine::physics {
class BoxCollider2D;
}

class levelSelection_Scroll : public engine::Behaviour {
 public:
  selectType Scroll_Type = selectType::HORIZONTAL;
  engine::Ref<engine::physics::BoxCollider2D> mid_coll;
  std::vector<engine::ObjectRef> unlocked;
  engine::ObjectRef panel;
  std::vector<engine::ObjectRef> bttn;
  engine::ObjectRef center;  // not used
  bool dragging = false;
  int unlocked_level_number = 0;
  float coll_size_x = 0, coll_size_y = 0;
  float speed = 0.2f;
  bool start = false;

  void on_enable() override;
  void update() override;
  void on_disable() override;
  void StartDrag();
  void EndDrag();
  void LerpToBttn(float target);

  static void reflect(engine::Reflect<levelSelection_Scroll>& r);

 private:
  engine::GameObject* highest() const;
  static void strip(engine::GameObject& level);
};
