// The soldier templates: one per role, each copy a full soldier with its brain's side and
// sniper flag, its look and rifle from the data file, and the death replay camera's point
// in front of and above it; and the errors of a broken data file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ai/ai.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "scenes/mission1/soldier_templates.h"

namespace {

using namespace scenes::mission1;
using nlohmann::json;

const SoldierConfigs& shipped() {
  static const SoldierConfigs configs = load_soldier_configs(engine::asset_path("soldiers.json"));
  return configs;
}

float colour_distance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST(SoldierTemplates, EachRoleBuildsAFullSoldierWithItsSideAndDeathCamPoint) {
  engine::World world;
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  const struct {
    SoldierRole role;
    const char* name;
    int faction;
    bool sniper, companion;
  } cases[] = {
      {SoldierRole::Assault, "EnemySoldier", 2, false, false},
      {SoldierRole::Sniper, "SniperSoldier", 2, true, false},
      {SoldierRole::TdmEnemy, "TdmEnemySoldier", 2, false, false},
      {SoldierRole::Companion, "CompanionSoldier", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SoldierConfig& config = shipped()[c.role];
    engine::ObjectTemplate recipe = soldier_template(config);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe.name, c.name);
    engine::GameObject& soldier = world.instantiate(recipe, {10, 0, 5}, engine::math::euler(0, 90, 0));
    EXPECT_EQ(soldier.name(), c.name);
    EXPECT_EQ(soldier.tag(), "Flesh");
    AI* ai = soldier.get<AI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->factionNum, c.faction);
    EXPECT_EQ(ai->IsSniper, c.sniper);
    EXPECT_FALSE(ai->IsAllowToAttack);
    EXPECT_NEAR(ai->eyeHeight, 1.66f, 0.05f);
    auto* health = soldier.get<fps::SoldierHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->is_companion, c.companion);
    EXPECT_EQ(health->is_sniper, c.sniper);
    EXPECT_EQ(health->hit_points, config.body.hit_points);
    auto* gun = soldier.get<fps::SoldierGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damage, config.body.damage);
    EXPECT_TRUE(gun->fire_sound);

    // The replay camera ends in front of the soldier and above him, and looks back at him.
    engine::GameObject* point = soldier.find_child("PlayerDeathCamTargetPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(ai->PlayerDeathCamTargetPoint.get(), point);
    const engine::Vec3 local = soldier.transform().inverse_transform_point(point->transform().position());
    EXPECT_GT(local.z, 2.0f) << "in front";
    EXPECT_GT(local.y, 2.0f) << "above the head";
    const engine::Vec3 look = soldier.transform().position() + engine::Vec3(0, 2, 0) - point->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(look), soldier.transform().forward()), -0.99f);
    EXPECT_LT(glm::dot(glm::normalize(look), soldier.transform().forward()), -0.5f) << "facing him";
    world.destroy(soldier);
    world.step();
  }
}

TEST(SoldierTemplates, EnemiesAndCompanionsWearClearlyDifferentColours) {
  const engine::Color companion = shipped()[SoldierRole::Companion].body.look.uniform;
  EXPECT_GT(companion.b, companion.r + 0.2f) << "the player's side wears blue";
  for (SoldierRole r : {SoldierRole::Assault, SoldierRole::Sniper, SoldierRole::TdmEnemy}) {
    SCOPED_TRACE(kSoldierRoleNames[static_cast<size_t>(r)]);
    const engine::Color enemy = shipped()[r].body.look.uniform;
    EXPECT_GT(colour_distance(enemy, companion), 0.5f);
    EXPECT_LT(enemy.b, enemy.r) << "no blue on the other side";
  }
}

TEST(SoldierTemplates, BrokenFilesNameTheFileRoleAndField) {
  const json valid = json::parse(engine::read_text_file(engine::asset_path("soldiers.json")));
  ASSERT_NO_THROW(parse_soldier_configs(valid.dump(), "soldiers.json"));
  const struct {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  } cases[] = {
      {"role missing", [](json& j) { j.erase("sniper"); }, "soldiers.json: sniper is missing"},
      {"unknown role", [](json& j) { j["medic"] = j["assault"]; }, "soldiers.json: unknown field \"medic\""},
      {"colour out of range", [](json& j) { j["companion"]["uniform"] = json::array({0.2, 1.5, 0.2}); },
       "soldiers.json: companion: uniform must be [r, g, b] with values from 0 to 1"},
      {"no hit points", [](json& j) { j["assault"]["hit_points"] = 0; },
       "soldiers.json: assault: hit_points must be from 1 to 10000"},
      {"clip as text", [](json& j) { j["tdm_enemy"]["bullets_per_clip"] = "thirty"; },
       "soldiers.json: tdm_enemy: bullets_per_clip must be a whole number"},
      {"unknown sound", [](json& j) { j["sniper"]["rifle_sound"] = "railgun"; },
       "soldiers.json: sniper: rifle_sound must be one of pistol, assault_rifle, shotgun, sniper_rifle, machine_gun"},
      {"camera behind", [](json& j) { j["assault"]["death_cam"] = json::array({0, 2.5, -3}); },
       "soldiers.json: assault: death_cam must lie in front of the soldier (z above 0)"},
      {"unknown field", [](json& j) { j["assault"]["armour"] = 5; }, "soldiers.json: assault: unknown field \"armour\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = valid;
    c.edit(j);
    try {
      parse_soldier_configs(j.dump(), "soldiers.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
