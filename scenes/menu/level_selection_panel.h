#pragma once
// The level selection panel of the main menu: the mission tiles with their locks and the
// battle choice, and the chosen mission's paged level grid with the level-unlock video,
// the notice of a level unlocked, and the panel's banner wish.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
class main_menu_1;

namespace scenes::menu {

class Kit;

// A screen's header as the menu draws them: BACK, the title, the counters.
using HeaderFn = std::function<engine::ui::Button&(engine::GameObject& root, const std::string& title,
                                                   std::function<void()> back)>;

// Builds "LevelSelectionPanel" under `canvas` (hidden) and fills the menu's fields for it.
engine::GameObject& build_level_selection(Kit& k, engine::GameObject& canvas, main_menu_1& menu,
                                          const HeaderFn& header);

}  // namespace scenes::menu
