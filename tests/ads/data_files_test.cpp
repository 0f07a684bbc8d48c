// The ad layer's data files: the shipped ones read, and a broken one is reported with
// the file and the fault.
#include <gtest/gtest.h>

#include "ads/ad_layer_data.h"
#include "services/ad_network_config.h"

namespace {

TEST(AdDataFiles, TheShippedFilesRead) {
  const ads::AdLayerData& data = ads::AdLayerData::get();
  // The number of rows is pinned, so adding or removing an account means changing this line too.
  EXPECT_EQ(data.accounts.size(), 46u);
  EXPECT_FALSE(data.package_id.empty());
  for (const ads::AccountRow& row : data.accounts) {
    SCOPED_TRACE(row.code);
    // A row may have no base address, but one that is given must be on a reserved ".example" host.
    EXPECT_TRUE(row.base.empty() || row.base.find(".example/") != std::string::npos);
  }
  const auto network = services::AdNetworkConfig::load_asset();
  // The tests that configure a network of their own use these same ids, so renaming a shipped
  // placement affects them too.
  EXPECT_TRUE(network.find("Interstitial_Android"));
  EXPECT_TRUE(network.find("Rewarded_Android"));
  EXPECT_TRUE(network.find("Banner_Android"));
}

// Each text has a single fault, such as a negative load time, an id used twice or an unknown key.
// The error must name both the file passed to parse and the fault.
TEST(AdDataFiles, ABrokenAdNetworkFileNamesTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  for (const Case c : {Case{"{", "not valid JSON"}, Case{R"({"placements": []})", "non-empty list"},
                       Case{R"({"placements": [{"id": "a", "kind": "video"}]})", "kind must be"},
                       Case{R"({"placements": [{"id": "a", "kind": "banner", "fill_rate": 2}]})", "fill_rate"},
                       Case{R"({"placements": [{"id": "a", "kind": "banner", "load_seconds": -1}]})", "load_seconds"},
                       Case{R"({"placements": [{"id": "a", "kind": "banner"}, {"id": "a", "kind": "banner"}]})",
                            "appears twice"},
                       Case{R"({"placements": [{"id": "a", "kind": "banner", "colour": 1}]})", "colour"}}) {
    SCOPED_TRACE(c.text);
    try {
      services::AdNetworkConfig::parse(c.text, "ad_network.json");
      // Reached only when parse returns normally. An exception of another type is not caught below
      // and fails the test by itself.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("ad_network.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

}  // namespace
