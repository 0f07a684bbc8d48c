/*
 * Pure functions that turn the positions and velocities of a source and a listener into a gain, a
 * pan direction and a pitch factor. They keep no state, so they can be called in any order. A
 * direction is divided by its length only when that length is above 1e-5; a shorter or NaN one
 * gives straight ahead or pitch 1 instead.
 */
#include "engine/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

float distance_attenuation(RolloffMode mode, float min_distance, float max_distance, float distance) {
  const float lo = std::max(min_distance, 0.0f);
  if (!(distance > lo)) return 1.0f;  // NaN distances count as close
  if (mode == RolloffMode::Linear) {
    if (max_distance <= lo || distance >= max_distance) return 0.0f;
    return 1.0f - (distance - lo) / (max_distance - lo);
  }
  // The 0.01 floor keeps a minimum distance of 0 from silencing everything: at distance 0.02 the
  // gain is 0.01 / 0.02 = 0.5.
  const float ref = std::max(lo, 0.01f);
  const float d = max_distance > ref ? std::min(distance, max_distance) : distance;
  return std::clamp(ref / d, 0.0f, 1.0f);
}

float blended_attenuation(float attenuation, float spatial_blend) {
  const float b = std::clamp(spatial_blend, 0.0f, 1.0f);
  // Attenuation 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 = 0.625.
  return 1.0f + (attenuation - 1.0f) * b;
}

Vec3 pan_direction(const Vec3& listener_relative, float spatial_blend) {
  const Vec3 ahead(0.0f, 0.0f, 1.0f);
  const float b = std::clamp(spatial_blend, 0.0f, 1.0f);
  const float len = glm::length(listener_relative);
  if (b <= 0.0f || !(len > 1e-5f)) return ahead;
  const Vec3 mixed = ahead + (listener_relative / len - ahead) * b;
  const float m = glm::length(mixed);
  return m > 1e-5f ? mixed / m : ahead;  // directly behind, half blended: centre it
}

float doppler_factor(float level, const Vec3& source_position, const Vec3& source_velocity,
                     const Vec3& listener_position, const Vec3& listener_velocity) {
  if (!(level > 0.0f)) return 1.0f;
  const Vec3 offset = source_position - listener_position;
  const float len = glm::length(offset);
  if (!(len > 1e-5f)) return 1.0f;
  const Vec3 dir = offset / len;
  // Limiting both speeds to 308.7 keeps the divisor below at 34.3 or more. A source closing in at
  // 34.3 gives 343 / 308.7, about 1.11.
  const float limit = kSpeedOfSound * 0.9f;
  const float toward = std::clamp(glm::dot(listener_velocity, dir) * level, -limit, limit);  // listener to source
  const float away = std::clamp(glm::dot(source_velocity, dir) * level, -limit, limit);     // source from listener
  const float f = (kSpeedOfSound + toward) / (kSpeedOfSound + away);
  return std::isfinite(f) ? std::clamp(f, 0.25f, 4.0f) : 1.0f;
}

}  // namespace engine::audio
