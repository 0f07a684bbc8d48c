/*
 * Charges a purchase against the profile in two steps: every check comes first, then the lower
 * balance and the goods go to store_all as one list. A refusal returns before that write, so it
 * leaves the profile as it was.
 */
#include "frontend/store_purchase.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"

namespace frontend {

using engine::prefs::ProfileStore;

namespace {

constexpr long long kMaxCount = 1000000000LL;

Purchase store_all(ProfileStore& store, const std::vector<std::pair<std::string, engine::prefs::PrefValue>>& values) {
  if (store.set_all(values)) return Purchase::Bought;
  engine::log_warning("store: the purchase was not kept: " + store.last_error());
  return Purchase::NotStored;
}

}  // namespace

Purchase buy_pack(ProfileStore* store, const char* count_key, int items, int price) {
  if (!store || price < 0 || items <= 0) return Purchase::NotStored;
  const int balance = store->get_int(keys::total_coins, 0);
  if (balance < price) return Purchase::NotEnoughCoins;
  // Added as long long so the sum cannot overflow an int before the clamp: 999,999,995 held plus a
  // pack of 10 gives 1,000,000,000.
  const long long count = std::clamp(static_cast<long long>(store->get_int(count_key, 0)) + items, 0LL, kMaxCount);
  return store_all(*store, {{keys::total_coins, balance - price}, {count_key, static_cast<int>(count)}});
}

Purchase buy_armour(ProfileStore* store, int armour_no, int price) {
  if (!store || price < 0) return Purchase::NotStored;
  // Checked before the balance, so armour already on gives AlreadyOwned even when the coins would
  // not cover it.
  if (store->get_int(keys::armour_equipped, 0) == 1) return Purchase::AlreadyOwned;
  const int balance = store->get_int(keys::total_coins, 0);
  if (balance < price) return Purchase::NotEnoughCoins;
  return store_all(*store,
                   {{keys::total_coins, balance - price}, {keys::armour_selected, armour_no}, {keys::armour_equipped, 1}});
}

}  // namespace frontend
