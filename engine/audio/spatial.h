#pragma once
// The 3D part of a sound, worked out in our own code so that every backend (and the
// headless record) sees the same gain and pitch: distance roll-off, the 2D/3D blend,
// the direction to pan towards and the Doppler shift.
#include "engine/math.h"

namespace engine::audio {

enum class RolloffMode { Logarithmic, Linear };

inline constexpr float kSpeedOfSound = 343.0f;  // world units are metres

// 1 up to `min_distance`; linear falls to 0 at `max_distance`; logarithmic is
// min / distance and stops falling at `max_distance`.
float distance_attenuation(RolloffMode mode, float min_distance, float max_distance, float distance);

// A blend of 0 ignores the distance, 1 applies it fully.
float blended_attenuation(float attenuation, float spatial_blend);

// Unit direction in listener space (x right, y up, z forward) to pan towards: straight
// ahead (centred) for a 2D sound, the true direction for a fully 3D one.
Vec3 pan_direction(const Vec3& listener_relative, float spatial_blend);

// Pitch factor of the Doppler shift; velocities in units per second, `level` scales
// both (0 switches it off). Clamped to [0.25, 4].
float doppler_factor(float level, const Vec3& source_position, const Vec3& source_velocity,
                     const Vec3& listener_position, const Vec3& listener_velocity);

}  // namespace engine::audio
