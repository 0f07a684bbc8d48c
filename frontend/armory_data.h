#pragma once
// The armory's prices, from a data file (assets/armory.json): per weapon number its name,
// its price in coins and the rewarded videos that unlock it, and for each upgradable stat
// (clip size, damage, stability) the level it starts at, the highest level and the price
// of reaching each level. A bad file gives a clear error naming the file and the field.
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct StatSteps {
  int initial = 1;
  int final = 3;
  std::vector<int> prices;  // prices[L]: the price of reaching level L; final + 1 entries
};

struct ArmoryWeapon {
  std::string name;  // English label
  int price = 0;
  int videos = 0;    // rewarded videos that unlock it; 0: none offered
  StatSteps clipsize, damage, stability;

  // The steps of "clipsize", "damage" or "stability"; null for another word.
  const StatSteps* stat(std::string_view word) const;
};

struct ArmoryData {
  std::vector<ArmoryWeapon> weapons;  // weapons[n - 1] is weapon number n

  const ArmoryWeapon* weapon(int number) const;  // null when there is none
  int count() const { return static_cast<int>(weapons.size()); }
};

// Both throw std::runtime_error with the file name and the fault.
ArmoryData parse_armory_data(const std::string& json_text, const std::string& source_name);
ArmoryData load_armory_data(const std::string& path);
// The prices shipped in assets/.
const ArmoryData& default_armory_data();

}  // namespace frontend
