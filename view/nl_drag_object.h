#pragma once
// A development tool for physics objects on the desktop (never placed in shipped
// scenes): with left Alt held, the right mouse button picks up the object under the
// pointer and carries it at its distance from the camera; Alt with the "Horizontal" and
// "Vertical" axes turns it about the world's up and right axes. Letting go gives it back
// to gravity. The camera is `Cam` when set, otherwise the scene's main camera.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::render {
class Camera;
}
namespace engine::physics {
class RigidBody;
}

class Nl_DragObject : public engine::Behaviour {
 public:
  static inline engine::Ref<engine::render::Camera> Cam;
  engine::Ref<engine::physics::RigidBody> rigidboy;
  float distanceZ = 0;
  bool isTaken = false;
  engine::Vec3 offset{0, 0, 0};
  engine::Vec3 dir{0, 0, 0};  // kept for scene data; unused

  static constexpr float kTurnDegreesPerSecond = 100;

  void start() override;
  void update() override;
  static void reflect(engine::Reflect<Nl_DragObject>& r);

 private:
  engine::render::Camera* camera() const;
  // The world point under the pointer at `depth` along the camera's view.
  engine::Vec3 pointer_at_depth(const engine::render::Camera& cam, float depth) const;
  bool pointer_over_me(const engine::render::Camera& cam) const;
};
