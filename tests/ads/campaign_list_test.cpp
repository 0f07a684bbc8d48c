// The campaign list from the ad-content server: splitting, the id cleaning and grammar,
// names, and lists of every length.
#include <gtest/gtest.h>

#include "ads/campaign_list.h"
#include "ads/links.h"

namespace {

// Up to entry 32, odd entries are ids and even ones names; from 33 on all are ids. list_of(4)
// gives "com.example.g1,Game 2,com.example.g3,Game 4". No comma follows the last entry unless the
// tail brings one.
std::string list_of(int entries, const char* tail = "") {
  std::string text;
  for (int i = 1; i <= entries; ++i) {
    const bool id = i % 2 == 1 && i <= 32;
    text += id || i > 32 ? "com.example.g" + std::to_string(i) : "Game " + std::to_string(i);
    if (i < entries) text += ",";
  }
  return text + tail;
}

// Up to 16 id and name pairs come first, then five picture ids taken from the end of the list.
// With 36 entries only four are left after the pairs, so no picture is filled; 37 gives entries 33
// to 37, and 50 gives 46 to 50. A trailing comma and newline must not count as an entry, or the
// five would shift by one.
TEST(CampaignList, FillsOnlyWhatEachLengthReallyHolds) {
  struct Case {
    int entries;
    const char* tail;
    int pairs;       // pairs filled
    bool pictures;   // the five interstitial ids
    const char* picture1;
  };
  for (const Case c : {Case{0, "", 0, false, ""}, Case{4, "", 2, false, ""}, Case{20, "", 10, false, ""},
                       Case{32, "", 16, false, ""}, Case{36, "", 16, false, ""},
                       Case{37, "", 16, true, "com.example.g33"}, Case{37, ",\n", 16, true, "com.example.g33"},
                       Case{50, "", 16, true, "com.example.g46"}}) {
    SCOPED_TRACE(::testing::Message() << c.entries << " entries" << (*c.tail ? " and a trailing ,\\n" : ""));
    const ads::CampaignList list = ads::parse_campaign_list(list_of(c.entries, c.tail));
    int pairs = 0;
    for (int k = 1; k <= 16; ++k) pairs += list.ids[static_cast<size_t>(k)].empty() ? 0 : 1;
    EXPECT_EQ(pairs, c.pairs);
    // The picture ids are filled all together or not at all.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(list.inst_ids[static_cast<size_t>(i)].empty(), !c.pictures);
    EXPECT_EQ(list.inst_ids[1], c.picture1);
    if (c.pairs > 0) {
      EXPECT_EQ(list.ids[1], "com.example.g1");
      EXPECT_EQ(list.names[1], "Game 2");
    }
  }
}

// Cleaning works on the ends: it drops blanks, line breaks and a leading capital, but leaves "&",
// "/" or "%" inside for the grammar to refuse. An id with nothing left after cleaning is invalid
// as well.
TEST(CampaignList, IdsAreCleanedThenHeldToThePackageGrammar) {
  struct Case {
    const char* entry;
    const char* cleaned;
    bool valid;
  };
  // 300 characters that are all allowed, so its length is what gets it refused.
  const std::string long_id = "com." + std::string(296, 'a');
  for (const Case c : {Case{"\n com.example.game1 \r", "com.example.game1", true},
                       Case{"Com.Example.Game", "om.Example.Game", true},
                       Case{"com.example.a&b", "com.example.a&b", false},
                       Case{"com.example.a#b", "com.example.a#b", false},
                       Case{"com/example/../x", "com/example/../x", false},
                       Case{"com..example", "com..example", false},
                       Case{"com.example.%41", "com.example.%41", false},
                       Case{"com.exämple.game", "com.exämple.game", false},
                       Case{"!!!", "", false},
                       Case{"A.B.C", "", false}}) {
    SCOPED_TRACE(c.entry);
    const std::string cleaned = ads::clean_package_id(c.entry);
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_EQ(ads::is_valid_package_id(cleaned), c.valid);
    // No store link can be made from an id that fails the grammar: the result is an empty string.
    EXPECT_EQ(links::store_page(cleaned).empty(), !c.valid);
  }
  EXPECT_FALSE(ads::is_valid_package_id(long_id));
  EXPECT_EQ(links::store_page("om.Example.Game"), "https://play.store.example/store/apps/details?id=om.Example.Game");
}

TEST(CampaignList, AnInvalidIdLeavesItsSlotEmptyAndNamesAreCleaned) {
  std::string text = "com.example.a&b=c,Evil,com.example.ok,\x01Ok \xff\xfe name\n,";
  // With the four entries above this makes 37, a full list with its picture ids, ending in a
  // comma.
  for (int i = 0; i < 33; ++i) text += "com.example.x" + std::to_string(i) + ",";
  const ads::CampaignList list = ads::parse_campaign_list(text);
  EXPECT_TRUE(list.ids[1].empty());
  // The name goes with its id, so a refused campaign leaves no half-filled slot.
  EXPECT_TRUE(list.names[1].empty());
  EXPECT_EQ(list.ids[2], "com.example.ok");
  // The control character and the two stray bytes are dropped, but the spaces on either side of
  // those bytes both stay.
  EXPECT_EQ(list.names[2], "Ok  name");
  EXPECT_EQ(ads::clean_display_name(std::string(300, 'n')).size(), ads::kMaxDisplayNameLength);
}

// One character past the cap, the whole text is refused; it is not cut down to the cap.
TEST(CampaignList, ATextPastTheCapFillsNothing) {
  const std::string big(ads::kCampaignListCap + 1, 'a');
  EXPECT_EQ(ads::parse_campaign_list(big).entries, 0u);
}

}  // namespace
