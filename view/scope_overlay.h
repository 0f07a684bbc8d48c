#pragma once
// The sniper scope's lens: while the player looks through a scope, a black mask with a
// round clear lens and a thin reticle covers the view (the gun itself is hidden by the
// sway). Sits on a full-screen object of the player's canvas; its children are the lens
// and the two side bars that fill a wide screen.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/texture.h"

namespace fps {
class AimSights;
}
namespace engine {
class World;
class GameObject;
}  // namespace engine

class ScopeOverlay : public engine::Behaviour {
 public:
  engine::Ref<fps::AimSights> sights;
  engine::ObjectRef mask;  // the child holding the lens and the side bars

  void update() override;

  // Builds the overlay under `canvas` (full screen, hidden until the scope is up).
  static ScopeOverlay& build(engine::World& world, engine::GameObject& canvas);
  // The lens picture: clear inside the circle, black outside, with a fine reticle. Drawn
  // once per build of the program and then read from the bake cache.
  static engine::TexturePtr make_lens_texture(int size);
  static engine::Image draw_lens(int size);

  static void reflect(engine::Reflect<ScopeOverlay>& r);
};
