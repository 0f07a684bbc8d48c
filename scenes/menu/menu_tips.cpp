/*
 * Keeps the hints for the loading screens in one list that is built on the first call and handed
 * to each caller by reference, so nobody gets a private copy.
 */
#include "scenes/menu/menu_tips.h"

namespace scenes::menu {

const std::vector<std::string>& loading_tips() {
  static const std::vector<std::string> tips{
      "Snipers on the rooftops hit hard. Take them out first.",
      "An air strike sends a homing missile at every enemy.",
      "A medic kit heals you in the middle of a fight.",
      "With auto-shoot on, your rifle fires as soon as the crosshair turns red.",
      "Team deathmatch is won at 40 kills. Your squad fights beside you.",
      "Win a mission to unlock the next level of the campaign.",
  };
  return tips;
}

}  // namespace scenes::menu
