// The ad-content server's campaign list: whatever the text, every id that is kept may join
// an address and every name is clean text of bounded length.
#include "ads/campaign_list.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ads::CampaignList list = ads::parse_campaign_list(fuzz::text(data, size));
  for (const auto& id : list.ids) FUZZ_CHECK(id.empty() || ads::is_valid_package_id(id));
  for (const auto& id : list.inst_ids) FUZZ_CHECK(id.empty() || ads::is_valid_package_id(id));
  for (const auto& name : list.names) {
    FUZZ_CHECK(name.size() <= ads::kMaxDisplayNameLength * 4);
    for (unsigned char c : name) FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    FUZZ_CHECK(ads::clean_display_name(name) == name);
  }
  return 0;
}
