#pragma once
// Paying coins for goods: the balance is read at the moment of the purchase and the new
// balance is stored together with the goods in one transaction of the profile store, so
// a purchase is whole or not made, also when the game is killed in the middle of it.
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/profile_store.h"

namespace frontend {

enum class Purchase {
  Bought,
  NotEnoughCoins,  // the balance is below the price
  BadPrice,        // a negative price: nothing is sold for it
  NoStore,         // no profile store
  NotKept,         // the store could not write; nothing changed
};

// Pays `price` coins out of "total_coins" and stores `goods` with the new balance. Only
// Bought changes the profile.
Purchase pay_coins(int price, const std::vector<std::pair<std::string, engine::prefs::PrefValue>>& goods);

}  // namespace frontend
