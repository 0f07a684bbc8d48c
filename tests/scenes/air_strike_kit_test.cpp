// The air strike's scene kit: the jet and missile templates wired as the behaviours
// expect, a flight line per environment that crosses the sky for the jet's whole life,
// the route following the chosen environment, and one strike with the real templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "mission/air_strike_movement.h"
#include "mission/missile_movement.h"
#include "mission/store_item_controller.h"
#include "scenes/mission1/air_strike_kit.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/map_data.h"

namespace {

using namespace scenes::mission1;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

// The map is loaded on the first call and shared by the tests in this file; the const reference
// keeps one test from changing it for the next.
const MapData& shipped() {
  static const MapData map = load_map(engine::asset_path("maps/mission1.json"));
  return map;
}

std::vector<engine::render::MeshRenderer*> renderers(const GameObject& o) {
  return o.get_all_in_children<engine::render::MeshRenderer>(true);
}

// Checks the missile through the jet's own MissileToThrow, so the link between the two templates
// is tested along with their parts.
TEST(AirStrikeKit, TheTemplatesCarryTheirBehavioursSoundsAndALookThatBlocksNothing) {
  engine::World world;
  GameObject& jet = world.instantiate(aircraft_template());
  EXPECT_EQ(jet.tag(), air_strike_movement::kAircraftTag);
  auto* movement = jet.get<air_strike_movement>();
  ASSERT_NE(movement, nullptr);
  EXPECT_TRUE(static_cast<bool>(movement->MissileToThrow));
  GameObject* launch = movement->MissileSpawnPos.get();
  ASSERT_NE(launch, nullptr);
  // As a child of the jet, the launch point travels with it.
  EXPECT_EQ(launch->parent(), &jet);
  EXPECT_LT(launch->transform().local_position().y, 0.0f);  // under the fuselage
  for (const char* part : {"Fuselage", "Nose", "Canopy", "WingLeft", "WingRight", "StabiliserLeft",
                           "StabiliserRight", "Fin", "EngineGlow"})
    EXPECT_NE(jet.find(std::string("Model/") + part), nullptr) << part;
  // Swept wings: each tip lies behind where the wing meets the body.
  const GameObject* wing = jet.find("Model/WingRight");
  ASSERT_NE(wing, nullptr);
  // On the right wing, local x runs from -0.5 at the body to 0.5 at the tip. Forward is +z, so a
  // swept tip has the smaller z.
  EXPECT_LT(wing->transform().transform_point({0.5f, 0, 0}).z, wing->transform().transform_point({-0.5f, 0, 0}).z);
  // The nose leads: the glow of the engine is at the back.
  EXPECT_LT(jet.find("Model/EngineGlow")->transform().position().z, jet.find("Model/Nose")->transform().position().z);
  EXPECT_FALSE(jet.find("Model/EngineGlow")->get<engine::render::MeshRenderer>()->material->lit);
  auto* roar = jet.get<engine::audio::AudioSource>();
  ASSERT_NE(roar, nullptr);
  EXPECT_EQ(roar->clip(), jet_roar_clip());
  // The roar lasts as long as the jet exists, so it neither stops in flight nor is cut short.
  EXPECT_NEAR(roar->clip()->length(), air_strike_movement::kLifetime, 0.01f);
  EXPECT_EQ(roar->spatial_blend(), 1.0f);

  GameObject& missile = world.instantiate(movement->MissileToThrow);
  ASSERT_NE(missile.get<MissileMovement>(), nullptr);
  auto* hiss = missile.get<engine::audio::AudioSource>();
  ASSERT_NE(hiss, nullptr);
  EXPECT_EQ(hiss->clip(), missile_launch_clip());
  const GameObject* flame = missile.find("Model/Flame");
  ASSERT_NE(flame, nullptr);
  // The missile stands at the origin facing +z, so a negative z puts the flame behind it.
  EXPECT_LT(flame->transform().position().z, 0.0f);
  EXPECT_FALSE(flame->get<engine::render::MeshRenderer>()->material->lit);
  EXPECT_EQ(missile.find("Model/Smoke3")->get<engine::render::MeshRenderer>()->material->blend,
            engine::render::BlendMode::Transparent);

  // The same rules hold for the jet and the missile: their visible parts are on the effects layer
  // and carry no box collider, so they get in nobody's way.
  for (const GameObject* root : {&jet, &missile}) {
    EXPECT_GE(renderers(*root).size(), 6u);
    for (const auto* r : renderers(*root)) EXPECT_EQ(r->game_object().layer(), fps::kLayerEffects);
    EXPECT_TRUE(root->get_all_in_children<engine::physics::BoxCollider>(true).empty());
  }
}

TEST(AirStrikeKit, EachEnvironmentsLineCrossesTheSkyBeyondBothEdgesForTheJetsWholeLife) {
  const MapData& map = shipped();
  // Finds the highest top among the ground and environment parts: a part with base 2 and height 7
  // reaches 9. The line must clear this by more than 20.
  float tallest = 0;
  for (const MapPart& p : map.ground) tallest = std::max(tallest, p.base.y + p.size.y);
  for (const MapEnvironment& env : map.environments)
    for (const MapPart& p : env.parts) tallest = std::max(tallest, p.base.y + p.size.y);
  // The null entry stands for a map with no environment chosen, which needs a usable line too.
  std::vector<const MapEnvironment*> cases{nullptr};
  for (const MapEnvironment& env : map.environments) cases.push_back(&env);
  for (const MapEnvironment* env : cases) {
    SCOPED_TRACE(env ? env->name : "no environment");
    const FlightLine line = flight_line(map, env);
    // The distance is speed times lifetime, so the jet reaches the far end just as its life runs
    // out.
    EXPECT_NEAR(math::distance(line.from, line.to), air_strike_movement::kSpeed * air_strike_movement::kLifetime,
                1e-2f);
    EXPECT_EQ(line.from.y, line.to.y);
    EXPECT_GT(line.from.y, tallest + 20.0f);
    // Level and along one axis of the map, starting and ending outside it.
    const Vec3 d = line.to - line.from;
    // The line has a real length, so one horizontal component near zero means that it follows the
    // other axis.
    EXPECT_TRUE(std::fabs(d.x) < 1e-3f || std::fabs(d.z) < 1e-3f);
    const float half = 0.5f * map.extent;
    // The map is a square centred on the origin. With an extent of 160 its edge is at 80, so an
    // end is outside once the larger of |x| and |z| exceeds 80.
    for (const Vec3& end : {line.from, line.to}) EXPECT_GT(std::max(std::fabs(end.x), std::fabs(end.z)), half);
  }
  // The village street runs north to south, and so does its strike.
  for (const MapEnvironment& env : map.environments)
    if (env.name == "Village") {
      const FlightLine line = flight_line(map, &env);
      // An unchanged x means that the flight runs along z.
      EXPECT_NEAR(line.from.x, line.to.x, 1e-3f);
    }
}

TEST(AirStrikeKit, TheControllerIsTaggedAndTheChosenEnvironmentDecidesTheRoute) {
  engine::World world;
  GameObject& player = world.create_object("FpsPlayer");
  GameObject& panel = world.create_object("MedicMessagePanel");
  BuiltMap built;
  AirStrikeParts parts;
  {
    // The batch closes at the end of this block, so the objects wake with their links set and
    // before the checks begin.
    engine::World::Batch batch(world);
    GameObject& mission = world.create_object("Mission");
    built = build_map(world, mission, shipped());
    AirStrikeSetup setup;
    setup.player = &player;
    setup.medic_message_panel = &panel;
    // An unusual value that can be recognised at the end of the test, on a jet made from the
    // controller's template.
    setup.normal_far_clip = 640;
    build_air_strike(world, mission, shipped(), built, setup, parts);
  }

  ASSERT_NE(parts.controller, nullptr);
  EXPECT_EQ(world.find_with_tag(kStoreItemControllerTag), parts.controller_object);
  EXPECT_EQ(parts.controller_object->get<store_item_controller>(), parts.controller);
  EXPECT_EQ(parts.controller->player.get(), &player);
  EXPECT_EQ(parts.controller->MedicMessagePanel.get(), &panel);
  ASSERT_TRUE(static_cast<bool>(parts.controller->jet));
  ASSERT_EQ(parts.routes.size(), built.list.size());
  const FlightLine field = flight_line(shipped(), nullptr);
  // Straight after building, the controller holds the line that belongs to no environment.
  EXPECT_EQ(parts.controller->HeliAirStrikeSpawnPos->transform().position(), field.from);

  for (size_t i = 0; i < built.list.size(); ++i) {
    SCOPED_TRACE(built.list[i].title);
    // Switches the others off first, so exactly one is active. Activating it is what gives the
    // controller a new route; nothing here calls the controller.
    for (const BuiltEnvironment& env : built.list) env.root->set_active(false);
    built.list[i].root->set_active(true);
    // The built list and the map data share their order, so one index serves both.
    const FlightLine line = flight_line(shipped(), &shipped().environments[i]);
    // Read again in each pass, because activation replaces the route's end points.
    GameObject* from = parts.controller->HeliAirStrikeSpawnPos.get();
    GameObject* to = parts.controller->HeliAirStrikeDestPos.get();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_TRUE(from->is_child_of(*built.list[i].root));
    EXPECT_EQ(from->transform().position(), line.from);
    EXPECT_EQ(to->transform().position(), line.to);
    // A dot product above 0.9999 allows less than one degree between the start point's forward
    // direction and the line.
    EXPECT_GT(math::dot(from->transform().forward(), math::normalized(line.to - line.from)), 0.9999f);
  }

  // The copies give the view back to the far clip the scene had.
  GameObject& jet = world.instantiate(parts.controller->jet);
  // The far clip given at setup must be carried by the template into each copy of the jet.
  EXPECT_EQ(jet.get<air_strike_movement>()->normal_far_clip, 640.0f);
}

TEST(AirStrikeKit, OneStrikeWithTheRealTemplatesKillsTheSoldierAndLeavesNothingBehind) {
  engine::World world;
  // The roster is in place before the soldier's body is built.
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  GameObject& player = world.create_object("FpsPlayer");
  player.set_tag("Player");
  GameObject& camera_object = world.create_object("MainCamera");
  camera_object.set_tag("MainCamera");
  auto& camera = camera_object.add<engine::render::Camera>();
  // The strike changes this distance during the flight; 500 is what must be back at the end.
  camera.far_clip = 500;
  GameObject& soldier = world.create_object("Soldier");
  {
    // Position, body and brain are set together, so the soldier wakes complete and in its place.
    engine::World::Batch batch(world);
    soldier.transform().set_position({10, 0, 20});
    fps::build_soldier_body(soldier);
    soldier.add<fps::SoldierBrain>();
  }

  // A bare map with no environments, so the strike flies the line that needs none.
  MapData map;
  map.extent = 160;
  BuiltMap none;
  GameObject& holder = world.create_object("Mission");
  AirStrikeParts parts;
  build_air_strike(world, holder, map, none, AirStrikeSetup{}, parts);
  // A frame for the controller to start before it is asked for a strike.
  world.step();
  parts.controller->bombard_enemies();
  GameObject* jet = world.find_with_tag(air_strike_movement::kAircraftTag);
  ASSERT_NE(jet, nullptr);
  // The plain pointer becomes invalid when the jet is destroyed, while this reference then turns
  // false and can still be tested.
  const engine::ObjectRef jet_ref(jet);
  auto* health = soldier.get<fps::SoldierHealth>();
  // Waits up to 8 s, or 480 frames, and stops at the death, so the checks that follow still see
  // the jet in flight.
  for (int frame = 0; frame < 60 * 8 && !health->dead; ++frame) world.step();
  EXPECT_TRUE(health->dead);
  EXPECT_EQ(camera.far_clip, air_strike_movement::kStrikeFarClip);
  // One more frame lets the missile disappear after its hit.
  world.step();
  EXPECT_TRUE(world.find_all<MissileMovement>().empty());
  // At most 660 frames, so a jet that never leaves fails the test and does not hang it.
  for (int frame = 0; frame < 60 * 11 && jet_ref; ++frame) world.step();
  EXPECT_FALSE(jet_ref);
  EXPECT_EQ(camera.far_clip, 500.0f);
}

}  // namespace
