/*
 * Keeps one weapon stat's level in the player profile and redraws the bar, price and button from
 * it. set_player_prefs seeds the stored level, upgrade_pressed raises it through a coin purchase,
 * and fill_bar reads it back on each showing and after each press. No copy of the level is held
 * between calls. The profile key in weapon_name is rebuilt by those three before they read,
 * because level and next_price use it as it stands.
 */
#include "frontend/inventory.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/coin_purchase.h"
#include "frontend/localized_text.h"
#include "frontend/profile_keys.h"
#include "hud/show_values.h"

using engine::prefs::ProfileStore;

namespace {
constexpr int kCounterFrames = 10;
// Both the word put on screen and the key given to LocalizedText, so changing it changes the
// lookup too.
constexpr const char* kUpgraded = "UPGRADED";
}  // namespace

void inventory::awake() { set_player_prefs(); }

// Writes the starting level only when the key is absent, so a level already bought is never reset.
void inventory::set_player_prefs() {
  weapon_name = keys::weapon_stat(weapon_number, inventory_name);
  if (ProfileStore* store = ProfileStore::current())
    if (!store->has_key(weapon_name)) store->set_int(weapon_name, initial_value);
}

void inventory::on_enable() {
  fill_bar();
  Counter = kCounterFrames;
  start_effect = true;
}

// A missing key or profile reads as 0, not as initial_value; the seeding in set_player_prefs is
// what makes a new player start at initial_value.
int inventory::level() const {
  const ProfileStore* store = ProfileStore::current();
  return store ? store->get_int(weapon_name, 0) : 0;
}

// Prices are indexed by the level to be reached: at level 1 with prices 0, 0, 300, 500 the answer
// is entry 2, 300. A short list or a negative entry gives -1, while a price of 0 still counts as a
// price. The range test comes before the cast, where a negative index would turn into a huge one.
int inventory::next_price() const {
  const int lv = level();
  if (lv >= final_value) return -1;
  const int next = lv + 1;
  if (next < 0 || next >= static_cast<int>(upgrade_prices.size())) return -1;
  const int price = upgrade_prices[static_cast<size_t>(next)];
  return price < 0 ? -1 : price;
}

void inventory::fill_bar() {
  // The weapon or the stat may have been set after creation (scene data, the console).
  weapon_name = keys::weapon_stat(weapon_number, inventory_name);
  const int lv = level();
  // At 0.05 per level, level 2 gives a fill of 0.1 and a perccentage_no of 10; the cast drops any
  // fraction.
  const float fill = static_cast<float>(lv) * fill_per_level;
  if (engine::ui::Image* bar = bar_image.get()) bar->set_fill_amount(fill);
  perccentage_no = static_cast<int>(fill * 100);
  if (engine::ui::Text* t = level_text.get()) t->set_text(std::to_string(lv) + " / " + std::to_string(final_value));

  engine::ui::Text* price = upgrade_price_text.get();
  const int cost = next_price();
  // The one case with something to buy. It returns early, so everything after this block deals
  // with a button that has to go.
  if (lv < final_value && cost >= 0) {
    next_invent_no = lv + 1;
    if (engine::GameObject* b = upgrade_btn.get()) b->set_active(true);
    if (engine::GameObject* icon = price_icon.get()) icon->set_active(true);
    if (price) {
      // A number now: the word's translation must not come back over it.
      if (auto* words = price->game_object().get<LocalizedText>()) world().destroy(*words);
      price->set_text(std::to_string(cost));
    }
    return;
  }
  // A level the data sets no price for is not offered rather than sold for nothing.
  if (lv < final_value)
    engine::log_debug("inventory: ", weapon_name, " has no price for level ", lv + 1, "; not offered");
  // With nothing to buy, next_invent_no falls back to the level already held.
  next_invent_no = lv;
  if (engine::GameObject* b = upgrade_btn.get()) b->set_active(false);
  if (engine::GameObject* icon = price_icon.get()) icon->set_active(false);
  // A level still below final_value got here for want of a price, so its text is blanked rather
  // than marked as fully upgraded.
  if (!price || lv < final_value) {
    if (price) price->set_text("");
    return;
  }
  if (price->game_object().get<LocalizedText>()) return;  // already the word, in the player's language
  price->set_text(kUpgraded);
  auto& words = price->game_object().add<LocalizedText>();
  words.key = kUpgraded;
  words.text = *price;
  words.refresh();
}

void inventory::upgrade_pressed() {
  weapon_name = keys::weapon_stat(weapon_number, inventory_name);
  const int lv = level();
  // Level and price are both taken before paying, so the amount charged belongs to the level
  // written below.
  const int cost = next_price();
  bool bought = false;
  if (lv >= final_value) {
    engine::log_info("inventory: ", weapon_name, " is at its highest level ", lv);
  } else if (cost < 0) {
    engine::log_info("inventory: ", weapon_name, " has no price for level ", lv + 1);
  } else {
    // The new level travels with the cost as a finished value, not as an increment: from level 1
    // the request is entry 2's price and the key set to 2. Any result other than Bought counts as
    // a refusal and gets the lock sound.
    bought = frontend::pay_coins(cost, {{weapon_name, lv + 1}}) == frontend::Purchase::Bought;
  }
  // Redrawn after the purchase so that level() reads the new value; the coin displays need it only
  // when coins were spent.
  fill_bar();
  if (bought) show_total_coins();
  sound(bought ? "play_upgrade_sound" : "LockButton");
}

void inventory::show_total_coins() { show_values::show_all(world()); }

// The camera's object is the receiver of sound messages; without a tagged camera the call does
// nothing.
void inventory::sound(const char* message) {
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message(message, {}, engine::SendMode::DontRequireReceiver);
}

void inventory::reflect(engine::Reflect<inventory>& r) {
  r.name("inventory");
  r.field("inventory_name", &inventory::inventory_name);
  r.field("weapon_number", &inventory::weapon_number);
  r.field("initial_value", &inventory::initial_value);
  r.field("final_value", &inventory::final_value);
  r.field("upgrade_price_text", &inventory::upgrade_price_text);
  r.field("upgrade_btn", &inventory::upgrade_btn);
  r.field("bar_image", &inventory::bar_image);
  r.field("upgrade_prices", &inventory::upgrade_prices);
  r.field("perccentage_no", &inventory::perccentage_no);
  r.field("Counter", &inventory::Counter);
  r.field("start_effect", &inventory::start_effect);
  r.field("weapon_name", &inventory::weapon_name);
  r.field("next_invent_no", &inventory::next_invent_no);
  r.field("fill_per_level", &inventory::fill_per_level);
  r.field("price_icon", &inventory::price_icon);
  r.field("level_text", &inventory::level_text);
  r.method("set_player_prefs", &inventory::set_player_prefs);
  r.method("fill_bar", &inventory::fill_bar);
  r.method("upgrade_pressed", &inventory::upgrade_pressed);
  r.method("show_total_coins", &inventory::show_total_coins);
}
