#pragma once
// The consumables store's offers, from a data file (assets/store.json): the packs of medic
// kits and air strikes with their prices and the armour's price, once for the store panel
// and once for each price set of the immediate-mode store ("store", and the older
// "store1" with its higher prices and no armour), with the counts that price set writes on
// first run. A bad file gives a clear error naming the file and the field.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend {

struct StorePack {
  int items = 1;  // what one purchase adds
  int price = 0;  // coins
};

struct StoreOffers {
  std::vector<StorePack> medic_kits;   // 1 to kMaxPacks offers
  std::vector<StorePack> air_strikes;  // 1 to kMaxPacks offers
  int armour_price = -1;               // -1: no armour is offered
  bool offers_armour() const { return armour_price >= 0; }
};

// One price set of the immediate-mode store.
struct StorePriceSet : StoreOffers {
  std::string name;
  bool dims_message = false;       // a dimming layer behind the not-enough-coins message
  bool more_games_button = false;  // the inert more-games button in the corner
  // Profile values written when absent, in file order.
  std::vector<std::pair<std::string, int>> first_run;
};

struct StoreCatalog {
  static constexpr int kMaxPacks = 4;
  static constexpr int kMaxPrice = 1000000;
  static constexpr int kMaxItems = 1000;

  StoreOffers panel;
  std::vector<StorePriceSet> price_sets;

  const StorePriceSet* price_set(std::string_view name) const;  // null for an unknown name
};

// Throws std::runtime_error with the file name and the field at fault.
StoreCatalog parse_store_catalog(const std::string& json_text, const std::string& source_name);
// The catalogue shipped in assets/; throws like parse_store_catalog.
const StoreCatalog& default_store_catalog();

}  // namespace frontend
