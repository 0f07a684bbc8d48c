#pragma once
// Values shared by the physics queries: layer masks, hit records and character flags.
#include <cstdint>
#include <limits>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider;

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Everything but "ignore raycast"; an explicit mask that names layer 2 still hits it.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr uint32_t layer_bit(int layer) { return 1u << static_cast<uint32_t>(layer); }

// Whether queries report trigger colliders. Triggers are volumes for events, so by
// default sight lines and camera casts pass through them.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  // Valid for the rest of the frame: destruction is deferred until after the Updates.
  Collider* collider = nullptr;
  GameObject* object = nullptr;
};

// Where the character capsule touched something during its last move.
enum CollisionFlags : uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

}  // namespace engine::physics
