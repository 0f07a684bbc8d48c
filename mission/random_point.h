#pragma once
// One entry of a list of scene objects drawn uniformly through the game's one random
// generator; null for an empty list (or a drawn entry that was destroyed).
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/random.h"

inline engine::GameObject* random_point(const std::vector<engine::ObjectRef>& points) {
  if (points.empty()) return nullptr;
  return points[static_cast<size_t>(engine::Random::global().range(0, static_cast<int>(points.size())))].get();
}
