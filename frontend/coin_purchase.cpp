/*
 * Checks a purchase against the stored balance and writes payment and goods in a single store
 * call.
 */
#include "frontend/coin_purchase.h"

#include "engine/log.h"
#include "frontend/profile_keys.h"

namespace frontend {

Purchase pay_coins(int price, const std::vector<std::pair<std::string, engine::prefs::PrefValue>>& goods) {
  // Subtracting a negative price would add coins to the balance.
  if (price < 0) {
    engine::log_warning("purchase: refused a price of ", price);
    return Purchase::BadPrice;
  }
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("purchase: no profile store; nothing bought");
    return Purchase::NoStore;
  }
  const int coins = store->get_int(keys::total_coins, 0);
  // A price equal to the balance passes and leaves 0; with 100 coins and a price of 30, 70 are
  // stored. Past this check the new balance can't be negative.
  if (coins < price) return Purchase::NotEnoughCoins;
  std::vector<std::pair<std::string, engine::prefs::PrefValue>> all;
  all.reserve(goods.size() + 1);
  all.emplace_back(keys::total_coins, coins - price);
  all.insert(all.end(), goods.begin(), goods.end());
  if (!store->set_all(all)) {
    engine::log_warning("purchase: the profile store did not keep it: ", store->last_error());
    return Purchase::NotKept;
  }
  return Purchase::Bought;
}

}  // namespace frontend
