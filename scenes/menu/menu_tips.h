#pragma once
// The hints the loading screens show, one at random (in the player's language).
#include <string>
#include <vector>

namespace scenes::menu {

const std::vector<std::string>& loading_tips();

}  // namespace scenes::menu
