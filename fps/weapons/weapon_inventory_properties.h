#pragma once
// Per-weapon upgrade values, indexed by upgrade level: the rack applies entry L of each
// list to the gun at `WeaponNumber`, where L is the stored level of that stat.
#include <vector>

namespace fps {

struct WeaponInventoryProperties {
  int WeaponNumber = 0;
  std::vector<int> AmmoList;    // spare ammunition by "stability" level
  std::vector<int> DamageList;  // damage by "damage" level
  std::vector<int> ClipSize;    // rounds per clip by "clipsize" level
};

}  // namespace fps
