// Every label of the front end and the mission's HUD is in the English catalogue, so the
// language pass binds it and every language shows it translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "frontend/localized_text.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/scene_list.h"

namespace {

// A text that reads as words: a letter, and no digit (numbers and "LEVEL 12" are made at
// run time; the words around them are labels of their own).
bool reads_as_words(const std::string& s) {
  bool letter = false;
  for (unsigned char c : s) {
    if (std::isdigit(c)) return false;
    letter = letter || std::isalpha(c);
  }
  return letter;
}

bool language_name(const std::string& s) {
  const auto& all = frontend::Localization::languages();
  return std::any_of(all.begin(), all.end(), [&](const frontend::Language& l) { return l.name == s; });
}

class Labels : public ::testing::TestWithParam<std::pair<const char*, int>> {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store_);
    frontend::Localization::instance().reset();
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    frontend::Localization::instance().reset();
  }
  // The words on screen of the scene after its first frame, in the given language.
  std::set<std::string> words(int language) {
    const auto [scene, mode] = GetParam();
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    GameManager::ModeNum = mode;
    GameManager::level_no = 1;
    store_.set_int("language_selected", language);
    frontend::Localization::instance().set_language(language);
    engine::World world;
    scenes::register_all(world.scenes());
    EXPECT_TRUE(world.load_scene(scene));
    world.step();
    std::set<std::string> out;
    for (engine::ui::Text* t : world.find_all<engine::ui::Text>(true))
      if (reads_as_words(t->text()) && !language_name(t->text())) out.insert(t->text());
    return out;
  }
  static std::string listed(const std::set<std::string>& texts) {
    std::string list;
    for (const std::string& s : texts) list += "\n  \"" + s + "\"";
    return list;
  }

  engine::prefs::ProfileStore store_{":memory:"};
};

TEST_P(Labels, EveryWordOnScreenIsInTheCatalogueAndShowsTranslated) {
  auto& lang = frontend::Localization::instance();
  std::set<std::string> unknown;
  for (const std::string& s : words(1))
    if (!lang.is_label(s)) unknown.insert(s);
  EXPECT_TRUE(unknown.empty()) << "texts missing from assets/lang/en.po:" << listed(unknown);

  // In German nothing with a German text of its own is left in English.
  std::set<std::string> still_english;
  for (const std::string& s : words(4))
    if (lang.is_label(s) && lang.tr(s) != s) still_english.insert(s);
  EXPECT_TRUE(still_english.empty()) << "shown in English in German:" << listed(still_english);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Labels,
                         ::testing::Values(std::pair{"boot", 0}, std::pair{"main_menu", 0}, std::pair{"1", 0},
                                           std::pair{"1", 1}, std::pair{"assult_scene", 0}));

}  // namespace
