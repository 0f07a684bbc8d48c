// The consumables store's offers (assets/store.json).
// A bad file must throw std::runtime_error naming the file; a file read must hold only
// offers within the limits the store's layout and purchases rely on.
#include <stdexcept>
#include <string>

#include "frontend/store_catalog.h"
#include "fuzz/fuzz_support.h"

namespace {

void check_offers(const frontend::StoreOffers& o) {
  for (const auto* packs : {&o.medic_kits, &o.air_strikes}) {
    FUZZ_CHECK(!packs->empty() && packs->size() <= frontend::StoreCatalog::kMaxPacks);
    for (const frontend::StorePack& p : *packs) {
      FUZZ_CHECK(p.items >= 1 && p.items <= frontend::StoreCatalog::kMaxItems);
      FUZZ_CHECK(p.price >= 0 && p.price <= frontend::StoreCatalog::kMaxPrice);
    }
  }
  FUZZ_CHECK(o.armour_price >= -1 && o.armour_price <= frontend::StoreCatalog::kMaxPrice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const frontend::StoreCatalog catalog = frontend::parse_store_catalog(fuzz::text(data, size), "fuzz.json");
    check_offers(catalog.panel);
    FUZZ_CHECK(!catalog.price_sets.empty());
    for (const frontend::StorePriceSet& s : catalog.price_sets) {
      check_offers(s);
      FUZZ_CHECK(catalog.price_set(s.name) == &s);
    }
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
