#pragma once
// The campaign's navigation markers: a chevron over every enemy in view, and an arrow at
// the screen's edge pointing toward each one out of view (behind the player too), so a
// player who does not find the guards and patrols is led to the fight. Markers come
// from a pool built with the canvas; nothing is allocated per frame.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
}
namespace fps {
class SoldierRoster;
}

class NavigationMarkers : public engine::Behaviour {
 public:
  engine::Ref<engine::render::Camera> camera;        // the player's view
  engine::Ref<fps::SoldierRoster> roster;            // the scene's roster when left empty
  engine::Ref<engine::ui::RectTransform> area;       // full-screen: markers are placed inside it
  std::vector<engine::ObjectRef> markers;            // each a RectTransform and an Image
  engine::SpritePtr in_view_sprite, edge_sprite;
  float range = 0;            // metres; 0 marks every enemy
  float head_height = 2.1f;   // metres above the soldier's feet
  float edge_margin = 56;     // canvas units kept free at the screen's edge
  engine::Color color{1, 0.3f, 0.2f, 1};

  int in_view = 0;      // markers over soldiers this frame
  int out_of_view = 0;  // ... at the edge

  struct Placement {
    engine::Vec2 position;  // in the area, origin bottom-left, canvas units
    bool on_screen = false;
    float angle = 0;        // degrees about z (counter-clockwise) for an edge arrow; 0 points up
  };
  // Where a marker goes for a point seen at `viewport` (x, y in 0..1, z the depth in front
  // of the camera) with camera-space offset `local` (x right, y up), in an area of `size`.
  static Placement place(engine::Vec3 viewport, engine::Vec3 local, engine::Vec2 size, float margin);

  void start() override;
  void late_update() override;
  void on_disable() override;
  static void reflect(engine::Reflect<NavigationMarkers>& r);

 private:
  void hide_from(int first);
};
