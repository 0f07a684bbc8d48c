#pragma once
// A sprite in the world: a textured quad sized by the sprite's pixels per unit, either
// turned to face the camera (billboard) or lying in its object's xy plane.
#include "engine/behaviour.h"
#include "engine/texture.h"

namespace engine::render {

class SpriteRenderer : public Behaviour {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flip_x = false;
  bool flip_y = false;
  bool billboard = false;
  int sorting_order = 0;  // higher draws later among sprites at equal distance

  // The sprite's size in world units before the object's scale.
  Vec2 size() const;

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<SpriteRenderer>& r);
};

}  // namespace engine::render
