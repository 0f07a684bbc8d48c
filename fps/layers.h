#pragma once
// Physics layers of our scenes. The soldiers' sight mask is built from these, so the
// numbers are part of the scene data and must not move.
#include <cstdint>

namespace fps {

inline constexpr int kLayerDefault = 0;        // static world geometry: walls, buildings, floors
inline constexpr int kLayerIgnoreRaycast = 2;  // triggers and helpers no query should see
inline constexpr int kLayerViewModel = 8;      // the first-person hands and guns; never hit
inline constexpr int kLayerEffects = 9;        // impact sparks, shells, explosion debris
inline constexpr int kLayerSoldier = 10;       // soldier hit boxes (head, body, limbs)
inline constexpr int kLayerPlayer = 11;        // the player's capsule and lean collider
inline constexpr int kLayerRagdoll = 12;       // fallen soldiers' parts; block nothing
inline constexpr int kLayerCover = 13;         // props that block sight and bullets: crates, barrels, cars
inline constexpr int kLayerTerrain = 20;       // ground and terrain

constexpr uint32_t layer_bit(int layer) { return 1u << static_cast<uint32_t>(layer); }

// What the soldiers' sight ray tests (1059841).
inline constexpr uint32_t kSightMask = layer_bit(kLayerDefault) | layer_bit(kLayerSoldier) |
                                       layer_bit(kLayerPlayer) | layer_bit(kLayerCover) |
                                       layer_bit(kLayerTerrain);
static_assert(kSightMask == 1059841u);

// What the player's bullets and the crosshair ray can hit.
inline constexpr uint32_t kBulletMask = layer_bit(kLayerDefault) | layer_bit(kLayerSoldier) |
                                        layer_bit(kLayerCover) | layer_bit(kLayerTerrain);

// What blocks the third-person camera.
inline constexpr uint32_t kCameraClipMask = layer_bit(kLayerDefault) | layer_bit(kLayerCover) |
                                            layer_bit(kLayerTerrain);

}  // namespace fps
