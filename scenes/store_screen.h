#pragma once
// The store panel of the menu and the mission, in the look of the HUD's panels (1280 x 800
// reference): the header with BACK, the title and the counters, tabs for medic kits, air
// strikes and armour, a card per pack with its count, price and BUY button (packs and
// prices from assets/store.json), the rewarded-video offers of a free medic kit and air
// strike, PLAY, and the not-enough-coins message. Built hidden and wired to its
// store_selection; the scene sets the panels it returns to, the loading panel and, on the
// panel's BannerHandlerScript (the network's banner asked for), its house banner.
namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
}
class store_selection;

namespace scenes {

struct StoreScreen {
  engine::GameObject* root = nullptr;
  store_selection* store = nullptr;
  engine::ui::Button* back_button = nullptr;
  engine::GameObject* message = nullptr;  // the not-enough-coins message, over the panel
  engine::ui::Button* ok_button = nullptr;  // the message's OK
};

StoreScreen build_store_screen(engine::World& world, engine::GameObject& canvas);

}  // namespace scenes
