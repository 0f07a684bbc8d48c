#pragma once
// A purchase in the consumables store, against the profile: the balance is read afresh
// for every purchase, and the lower balance and the goods are stored together in one
// transaction, so a balance never goes below zero and coins and goods never disagree,
// also when the game is killed in the middle.
namespace engine::prefs {
class ProfileStore;
}

namespace frontend {

enum class Purchase {
  Bought,
  NotEnoughCoins,  // nothing changed
  AlreadyOwned,    // the armour is on already: nothing charged
  NotStored,       // the profile could not be written (or there is none): nothing changed
};

// Adds `items` to the int value `count_key` for `price` coins. A price below zero or a
// pack of no items is refused as not stored; a count is held at 1,000,000,000.
Purchase buy_pack(engine::prefs::ProfileStore* store, const char* count_key, int items, int price);
// Buys armour number `armour_no` for `price` coins and puts it on ("armour_equipped" 1).
Purchase buy_armour(engine::prefs::ProfileStore* store, int armour_no, int price);

}  // namespace frontend
