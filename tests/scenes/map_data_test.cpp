// The map data: the shipped map's three environments, their point lists and patrol
// routes, points on free ground and sniper points on tops, spawn bands that fit the level
// tables from every start, the expansion of walls, houses, prefabs and repeats, and
// broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "fps/layers.h"
#include "mission/level_table.h"
#include "scenes/mission1/map_data.h"

namespace {

using namespace scenes::mission1;
using engine::Vec3;
using nlohmann::json;

// Tests the map loader in two halves. The first reads the shipped map once, shares it, and
// measures its geometry: spawn, patrol and sniper points against the solids around them, and spawn
// distances against the level table. The second parses a one-environment JSON map small enough to
// work out by hand, first to see how its parts expand into placed solids and take their colours
// and surfaces, then with something spoiled in each case to compare the error text.
const MapData& shipped() {
  static const MapData map = load_map(engine::asset_path("maps/mission1.json"));
  return map;
}

// A part's base is the middle of its underside, so its height is added whole, not halved: the
// Hut's Body in the small map, at y 0 with height 3, ends at 3, where its Roof begins.
float top(const MapPart& p) { return p.base.y + p.size.y; }

TEST(MapData, ShippedMapHasThreeEnvironmentsWithTheirPointLists) {
  const MapData& map = shipped();
  ASSERT_EQ(map.environments.size(), 3u);
  EXPECT_FALSE(map.ground.empty());
  std::set<std::string> names, titles;
  int without_snipers = 0;
  for (const MapEnvironment& env : map.environments) {
    SCOPED_TRACE(env.name);
    names.insert(env.name);
    titles.insert(env.title);
    EXPECT_GT(env.parts.size(), 100u) << "a full layout, not a sketch";
    EXPECT_GE(env.points[kSpawiningPoints].size(), 16u);
    EXPECT_GE(env.points[kSniperSpawningPoints].size(), 3u);
    // An exact count, unlike the minimums around it: one place for the player and one for each of
    // three companions. The parser's own rule is only a minimum of four.
    EXPECT_EQ(env.points[kSpawiningPointsPlayerTdm].size(), 4u);
    EXPECT_GE(env.points[kSpawningPointsEnemyTdm].size(), 6u);
    EXPECT_GE(env.points[kSpawningPointsSniperEnemyTdm].size(), 2u);
    EXPECT_GE(env.points[kExploisionBarrelSpawningPoints].size(), 3u);
    if (!env.ifScniperAllowed) ++without_snipers;
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(titles.size(), 3u);
  EXPECT_EQ(without_snipers, 1) << "snipers in two environments, not in the third";
}

// A ground point with room for a soldier: no solid within his radius between the height
// he can step onto and the top of his head.
void expect_free_ground(const MapEnvironment& env, const Vec3& p) {
  EXPECT_LT(p.y, 0.2f) << "on the ground";
  // Goes through the environment's own parts and then the ground common to the whole map. That
  // ground comes from the shipped map whatever env is, so this helper fits only environments of
  // that map.
  for (const auto* parts : {&env.parts, &shipped().ground})
    for (const MapPart& part : *parts) {
      // For a point at y 0, a kerb 0.3 high is stepped onto and a beam starting at 2.2 passes
      // overhead, while a crate 0.5 high or a shelf starting at 1.5 is tested.
      if (top(part) <= p.y + 0.4f || part.base.y >= p.y + 2.0f) continue;  // stepped onto, or overhead
      // The height asked about is raised to the part's base when the part hangs above the point's
      // feet, or the shelf would be missed. After the skip above, this height always lies between
      // the part's base and its top. The margin of 0.45 widens the part by the soldier's radius.
      EXPECT_FALSE(part_contains(part, {p.x, std::max(p.y, part.base.y), p.z}, 0.45f))
          << "inside " << part.group << "/" << part.name;
    }
}

TEST(MapData, PointsStandOnFreeGround) {
  for (const MapEnvironment& env : shipped().environments) {
    for (int l = 0; l < kPointListCount; ++l) {
      // These two lists hold points on high tops, which would fail the ground height check; they
      // have a test of their own below.
      if (l == kSniperSpawningPoints || l == kSpawningPointsSniperEnemyTdm) continue;
      const auto& list = env.points[static_cast<size_t>(l)];
      for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(env.name + " " + kPointListNames[static_cast<size_t>(l)] + " " + std::to_string(i));
        expect_free_ground(env, list[i].position);
      }
    }
  }
}

// Guards walk in every environment, on free ground, with legs long enough to be walked:
// a guard counts a point as reached 2.5 from it, so a shorter leg would be skipped.
TEST(MapData, PatrolRoutesRunOverFreeGroundInEveryEnvironment) {
  for (const MapEnvironment& env : shipped().environments) {
    SCOPED_TRACE(env.name);
    EXPECT_GE(env.routes.size(), 3u);
    for (const MapRoute& route : env.routes) {
      SCOPED_TRACE(route.name);
      EXPECT_GE(route.points.size(), 3u) << "a beat, not a single leg";
      for (size_t i = 0; i < route.points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        expect_free_ground(env, route.points[i]);
        if (i > 0) {
          // A guard may turn as far as 2.5 short of the previous point, which still leaves 6 - 2.5
          // = 3.5 to the next, more than the 2.5 that counts as arrived. The parser alone asks
          // only for a distance of 1.
          EXPECT_GE(glm::distance(route.points[i], route.points[i - 1]), 6.0f);
        }
      }
    }
  }
}

TEST(MapData, SniperPointsStandOnTopsWithRoomAround) {
  for (const MapEnvironment& env : shipped().environments)
    for (int l : {kSniperSpawningPoints, kSpawningPointsSniperEnemyTdm}) {
      for (const MapPoint& pt : env.points[static_cast<size_t>(l)]) {
        SCOPED_TRACE(env.name + " sniper point at y " + std::to_string(pt.position.y));
        EXPECT_GT(pt.position.y, 5.0f) << "high ground";
        bool on_top = false;
        // Looks for a part whose top is level with the point, within 0.05, and whose outline,
        // drawn in by 0.8, still holds it: on a roof 4 wide, the middle 2.4. The second test uses
        // the part's base as the height because the first has already settled the real one, and a
        // point right on the top could fall either side by rounding.
        for (const MapPart& part : env.parts)
          if (std::fabs(top(part) - pt.position.y) < 0.05f &&
              part_contains(part, {pt.position.x, part.base.y, pt.position.z}, -0.8f))
            on_top = true;
        EXPECT_TRUE(on_top);
      }
    }
}

// The campaign spawns around the player's start inside each level's distance band. From
// every start of every environment, every level's band holds several points, and almost
// always as many as the level's first wave.
TEST(MapData, EveryLevelsSpawnBandFitsEveryStartOfEveryEnvironment) {
  const LevelTable table = load_level_table(engine::asset_path("levels.json"));
  for (const MapEnvironment& env : shipped().environments) {
    SCOPED_TRACE(env.name);
    const auto& points = env.points[kSpawiningPoints];
    int fewest = 1 << 30, full = 0, cases = 0;
    // Each spawning point in turn plays the player's start and is tried with each level. With 16
    // points and 1485 levels that makes 23760 cases for one environment.
    for (const MapPoint& start : points)
      for (int level = 1; level <= table.level_count(); ++level) {
        const float lo = table.min_distance[level], hi = table.max_distance[level];
        int n = 0;
        for (const MapPoint& p : points) {
          const float d = glm::distance(p.position, start.position);
          // The lower bound is at least 10 in the shipped table, so the start, at distance 0 from
          // itself, isn't counted. An upper bound of 0 means none; without that test, d <= hi
          // would refuse every point beyond the start.
          if (d >= lo && (hi == 0 || d <= hi)) ++n;
        }
        fewest = std::min(fewest, n);
        ++cases;
        if (n >= table.levels[level].NumOfWaves.front().NumOfEnemiesInWave) ++full;
      }
    EXPECT_GE(fewest, 4);
    // Multiplied before dividing, so that integer division loses less than one case: 23760 * 9 /
    // 10 is 21384, which lets up to 2376 first waves fall short.
    EXPECT_GE(full, cases * 9 / 10) << full << " of " << cases << " first waves spawn in full";
  }
}

// A small map to read expansions from.
json tiny_map() {
  // The tests address this map by position, so its order matters: parts 0 to 3 are Fence, Post,
  // Hut and Drum. The player's team list holds exactly four points, so removing one breaks the
  // minimum. The prefab's colour, paint, is not in the palette; it is a slot that recolor fills
  // with red at the place of use. The Floor starts at y -1 with height 1, which puts its top at 0.
  return json::parse(R"({
    "title": "Test", "extent": 50,
    "palette": {"grey": [0.5, 0.5, 0.5], "red": [1, 0, 0], "blue": [0, 0, 1]},
    "prefabs": {
      "post": [{"box": "Pole", "at": [1, 0, 0], "size": [0.2, 3, 0.2], "color": "paint", "layer": "world"}]
    },
    "ground": [{"box": "Floor", "at": [0, -1, 0], "size": [50, 1, 50], "color": "grey", "layer": "terrain"}],
    "environments": [{
      "name": "Yard", "title": "The Yard", "ifScniperAllowed": false,
      "overview": {"at": [0, 10, -20], "look_at": [0, 0, 0]},
      "parts": [
        {"wall": "Fence", "from": [0, 0], "to": [10, 0], "height": 2, "thickness": 0.5, "gaps": [[2, 4], [9, 10]],
         "color": "grey", "layer": "world"},
        {"use": "post", "name": "Post", "at": [5, 0, 5], "yaw": 90, "recolor": {"paint": "red"},
         "repeat": {"count": 2, "step": [0, 0, 3]}},
        {"house": "Hut", "at": [-10, 0, 10], "size": [4, 3, 4], "color": "grey", "roof": "blue", "trim": "red"},
        {"cylinder": "Drum", "at": [3, 0, -3], "radius": 0.5, "height": 1, "color": "blue", "layer": "cover"}
      ],
      "points": {
        "SpawiningPoints": [[0, 0, -5, 90]], "SniperSpawningPoints": [],
        "SpawiningPointsPlayerTdm": [[1, 0, 1, 0], [2, 0, 1, 0], [3, 0, 1, 0], [4, 0, 1, 0]],
        "SpawningPointsEnemyTdm": [[1, 0, 9, 180], [2, 0, 9, 180], [3, 0, 9, 180], [4, 0, 9, 180]],
        "SpawningPointsSniperEnemyTdm": [], "ExploisionBarrelSpawningPoints": [[6, 0, -6, 0]]
      },
      "routes": [
        {"name": "Beat", "points": [[-5, 0, -5], [5, 0, -5], [5, 0.5, 8]]},
        {"name": "Gate", "points": [[0, 0, 15], [0, 0, 20]]}
      ]
    }]
  })");
}

// Walls, houses and prefabs give their name to the group, and their pieces have names of their
// own; a lone shape such as the Drum has an empty group. The pointer leads into env.parts, so the
// map has to outlive it, and a miss gives nullptr for the caller to check.
const MapPart* find_part(const MapEnvironment& env, const std::string& group, const std::string& name) {
  for (const MapPart& p : env.parts)
    if (p.group == group && p.name == name) return &p;
  return nullptr;
}

TEST(MapData, WallsHousesPrefabsAndRepeatsExpandToPlacedSolids) {
  const MapData map = parse_map(tiny_map().dump(), "tiny.json");
  const MapEnvironment& env = map.environments.at(0);
  EXPECT_EQ(env.overview_at, Vec3(0, 10, -20));

  // The wall from x 0 to 10 with gaps 2..4 and 9..10: segments 0..2 and 4..9.
  const MapPart* a = find_part(env, "Fence", "Segment0");
  const MapPart* b = find_part(env, "Fence", "Segment1");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(find_part(env, "Fence", "Segment2"), nullptr);
  // A segment is placed by its middle and carries its length in z: 0 to 2 gives x 1 and length 2,
  // and 4 to 9 gives x 6.5 and length 5.
  EXPECT_NEAR(a->base.x, 1, 1e-4f);
  EXPECT_NEAR(a->size.z, 2, 1e-4f);
  EXPECT_NEAR(b->base.x, 6.5f, 1e-4f);
  EXPECT_NEAR(b->size.z, 5, 1e-4f);
  EXPECT_NEAR(b->yaw, 90, 1e-3f) << "the box's length runs along the wall";
  // The segment ends at x 9. If its length were not turned along the wall, the box would be only
  // 0.5 wide in x, from 6.25 to 6.75, and 8.9 would be outside.
  EXPECT_TRUE(part_contains(*b, {8.9f, 1, 0}));
  EXPECT_FALSE(part_contains(*b, {9.1f, 1, 0}));

  // A prefab turned by 90 degrees: its local +x lands on world -z. Repeats step in the
  // frame the part is written in, whatever its own yaw, and number the copies.
  const MapPart* p0 = find_part(env, "Post0", "Pole");
  const MapPart* p1 = find_part(env, "Post1", "Pole");
  ASSERT_TRUE(p0 && p1);
  EXPECT_NEAR(p0->base.x, 5, 1e-4f);
  EXPECT_NEAR(p0->base.z, 4, 1e-4f);
  EXPECT_NEAR(p1->base.x, 5, 1e-4f);
  // The first Pole is at z 5 - 1 = 4, and the step of 3 is added in world z to give 7. Turned
  // along with the prefab, the step would have run along x and put the copy at x 8, z 4.
  EXPECT_NEAR(p1->base.z, 7, 1e-4f);
  EXPECT_EQ(p0->color, engine::Color(1, 0, 0, 1)) << "recoloured";
  EXPECT_EQ(p0->layer, fps::kLayerDefault);

  const MapPart* body = find_part(env, "Hut", "Body");
  const MapPart* roof = find_part(env, "Hut", "Roof");
  const MapPart* door = find_part(env, "Hut", "Door");
  ASSERT_TRUE(body && roof && door);
  EXPECT_NEAR(roof->base.y, 3, 1e-4f);
  EXPECT_GT(roof->size.x, body->size.x);
  // The Hut is centred on z 10 and 4 deep, so its front face is at 12; the door's base lies 0.04
  // out from it.
  EXPECT_NEAR(door->base.z, 12.04f, 1e-3f) << "the door on the front (+z)";
  EXPECT_EQ(door->color, engine::Color(1, 0, 0, 1));

  const MapPart* drum = find_part(env, "", "Drum");
  ASSERT_TRUE(drum);
  EXPECT_EQ(drum->kind, ShapeKind::Cylinder);
  // Width and depth are the diameter, twice the radius of 0.5; the height of 1 is taken as
  // written.
  EXPECT_EQ(drum->size, Vec3(1, 1, 1));
  EXPECT_EQ(drum->layer, fps::kLayerCover);
  EXPECT_EQ(env.points[kSpawiningPoints].at(0).yaw, 90);

  ASSERT_EQ(env.routes.size(), 2u);
  EXPECT_EQ(env.routes[0].name, "Beat");
  EXPECT_EQ(env.routes[0].points, (std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0.5f, 8}}));
  EXPECT_EQ(env.routes[1].name, "Gate");
  json without = tiny_map();
  without["environments"][0].erase("routes");
  EXPECT_TRUE(parse_map(without.dump(), "tiny.json").environments.at(0).routes.empty()) << "routes are optional";
}

// What a palette colour is made of reaches every part painted with it, through walls,
// houses and recoloured prefabs; colours in no list stay plain paint.
TEST(MapData, SurfacesFollowThePaletteColours) {
  json j = tiny_map();
  // The file lists colours under each surface, while a part needs the surface of its colour. One
  // colour may therefore stand under one surface only, which the broken files below check.
  j["surfaces"] = json::object({{"brick", json::array({"red"})}, {"concrete", json::array({"grey"})}});
  j["environments"][0]["look"] = json::object(
      {{"sun", json::array({40, 120})}, {"cloud_cover", 0.8}, {"horizon", json::array({0.9, 0.8, 0.7})}});
  const MapData map = parse_map(j.dump(), "tiny.json");
  const MapEnvironment& env = map.environments[0];
  EXPECT_EQ(map.ground[0].surface, scenes::Surface::Concrete);
  EXPECT_EQ(find_part(env, "Fence", "Segment0")->surface, scenes::Surface::Concrete);
  // The surface follows the colour after recolouring: paint becomes red, and red is brick. Looked
  // up under paint, the part would have been in no list.
  EXPECT_EQ(find_part(env, "Post0", "Pole")->surface, scenes::Surface::Brick) << "recoloured to red";
  EXPECT_EQ(find_part(env, "Hut", "Roof")->surface, scenes::Surface::Plain) << "blue is in no list";
  EXPECT_EQ(find_part(env, "Hut", "Door")->surface, scenes::Surface::Brick);
  EXPECT_FLOAT_EQ(env.look.sun.x, 40);
  EXPECT_FLOAT_EQ(env.look.sun.y, 120);
  EXPECT_FLOAT_EQ(env.look.cloud_cover, 0.8f);
  EXPECT_FLOAT_EQ(env.look.horizon.r, 0.9f);
  // Taken from a default MapLook instead of a written number, so a new default needs no change
  // here.
  EXPECT_FLOAT_EQ(env.look.zenith.b, MapLook{}.zenith.b) << "unset fields keep their defaults";
}

TEST(MapData, BrokenFilesNameTheFileAndTheEntry) {
  // The unedited map has to pass first, or a case below could be failing for some reason other
  // than its own edit.
  ASSERT_NO_THROW(parse_map(tiny_map().dump(), "tiny.json"));
  const std::string env0 = "tiny.json: environments entry 0 (Yard)";
  // Two cases need a closer look. For the name used twice, Drum and Hut swap names and the renamed
  // cylinder is appended again, so the clash shows at entry 4. The bad prefab part is reported
  // through parts entry 1, the place that uses the prefab, with the entry inside the prefab after
  // it.
  const struct {
    const char* what;
    std::function<void(json&)> edit;
    // A std::string and not a const char*, because many messages are put together from env0 at run
    // time; a pointer into such a temporary would dangle once the table was built.
    std::string message;
  } cases[] = {
      {"no title", [](json& j) { j.erase("title"); }, "tiny.json: title is missing"},
      {"no environments", [](json& j) { j["environments"] = json::array(); },
       "tiny.json: environments must be a non-empty list"},
      {"bad palette colour", [](json& j) { j["palette"]["red"] = json::array({2, 0, 0}); },
       "tiny.json: palette colour \"red\" must hold values from 0 to 1"},
      {"unknown colour", [](json& j) { j["environments"][0]["parts"][3]["color"] = "pink"; },
       env0 + ": parts entry 3 (Drum): color \"pink\" is not in the palette"},
      {"unknown layer", [](json& j) { j["environments"][0]["parts"][3]["layer"] = "water"; },
       env0 + ": parts entry 3 (Drum): layer must be \"world\", \"cover\" or \"terrain\""},
      {"unknown look", [](json& j) { j["environments"][0]["parts"][3]["draw"] = "statue"; },
       env0 + ": parts entry 3 (Drum): draw must be \"rounded\", \"bags\", \"crate\", \"crown\", \"wheel\", \"cabin\" or \"barrel\""},
      {"look that is not a name", [](json& j) { j["environments"][0]["parts"][3]["draw"] = 3; },
       env0 + ": parts entry 3 (Drum): draw must be \"rounded\", \"bags\", \"crate\", \"crown\", \"wheel\", \"cabin\" or \"barrel\""},
      {"short size", [](json& j) { j["ground"][0]["size"] = json::array({1, 2}); },
       "tiny.json: ground entry 0 (Floor): size must be a list of 3 numbers"},
      {"negative size", [](json& j) { j["ground"][0]["size"][1] = -1; },
       "tiny.json: ground entry 0 (Floor): size must be positive in every direction"},
      {"no shape", [](json& j) { j["environments"][0]["parts"][3].erase("cylinder"); },
       env0 + ": parts entry 3: needs one of \"box\", \"cylinder\", \"wall\", \"house\", \"use\""},
      {"two shapes", [](json& j) { j["environments"][0]["parts"][3]["box"] = "Also"; },
       env0 + ": parts entry 3: has both \"box\" and \"cylinder\""},
      {"unknown prefab", [](json& j) { j["environments"][0]["parts"][1]["use"] = "lamp"; },
       env0 + ": parts entry 1 (Post): prefab \"lamp\" is not defined"},
      {"gap outside the wall", [](json& j) { j["environments"][0]["parts"][0]["gaps"][1][1] = 12; },
       env0 + ": parts entry 0 (Fence): gaps entry 1 must lie within the wall (0 to 10.000000), after the gap before it"},
      {"bad part in a prefab", [](json& j) { j["prefabs"]["post"][0]["radius"] = 1; },
       env0 + ": parts entry 1 (Post): prefab \"post\" entry 0 (Pole): unknown field \"radius\""},
      {"name used twice", [](json& j) { j["environments"][0]["parts"][3]["cylinder"] = "Hut"; j["environments"][0]["parts"][2]["house"] = "Drum"; j["environments"][0]["parts"].push_back(j["environments"][0]["parts"][3]); },
       env0 + ": parts entry 4 (Hut): the name \"Hut\" is used twice"},
      {"too few team points", [](json& j) { j["environments"][0]["points"]["SpawiningPointsPlayerTdm"].erase(0); },
       env0 + ": points: SpawiningPointsPlayerTdm needs at least 4 points (the player and three companions)"},
      {"point list missing", [](json& j) { j["environments"][0]["points"].erase("SniperSpawningPoints"); },
       env0 + ": points: SniperSpawningPoints is missing"},
      {"point not four numbers", [](json& j) { j["environments"][0]["points"]["SpawiningPoints"][0] = json::array({1, 2, 3}); },
       env0 + ": points: SpawiningPoints entry 0 must be a list of 4 numbers"},
      {"misspelt list", [](json& j) { j["environments"][0]["points"]["SpawningPoints"] = json::array(); },
       env0 + ": points: unknown point list \"SpawningPoints\""},
      {"snipers flag as text", [](json& j) { j["environments"][0]["ifScniperAllowed"] = "no"; },
       env0 + ": ifScniperAllowed must be true or false"},
      {"repeat count zero", [](json& j) { j["environments"][0]["parts"][1]["repeat"]["count"] = 0; },
       env0 + ": parts entry 1 (Post): repeat: count must be a whole number from 1 to 200"},
      {"routes not a list", [](json& j) { j["environments"][0]["routes"] = json::object(); },
       env0 + ": routes: must be a list of routes"},
      {"route of one point", [](json& j) { j["environments"][0]["routes"][1]["points"].erase(1); },
       env0 + ": routes entry 1 (Gate): points must be a list of at least 2 [x, y, z] points"},
      {"route name used twice", [](json& j) { j["environments"][0]["routes"][1]["name"] = "Beat"; },
       env0 + ": routes entry 1 (Beat): the name \"Beat\" is used twice"},
      {"route point repeated", [](json& j) { j["environments"][0]["routes"][0]["points"][1] = json::array({-5, 0, -4.5}); },
       env0 + ": routes entry 0 (Beat): points entry 1 must be at least 1 from the point before it"},
      {"route point with a yaw", [](json& j) { j["environments"][0]["routes"][0]["points"][2] = json::array({5, 0, 8, 90}); },
       env0 + ": routes entry 0 (Beat): points entry 2 must be a list of 3 numbers"},
      {"route without a name", [](json& j) { j["environments"][0]["routes"][0].erase("name"); },
       env0 + ": routes entry 0: name is missing"},
      {"unknown route field", [](json& j) { j["environments"][0]["routes"][0]["loop"] = true; },
       env0 + ": routes entry 0 (Beat): unknown field \"loop\""},
      {"unknown surface", [](json& j) { j["surfaces"] = json::object({{"marble", json::array({"grey"})}}); },
       "tiny.json: surfaces: \"marble\" is not a known surface"},
      {"surface of no palette colour", [](json& j) { j["surfaces"] = json::object({{"brick", json::array({"pink"})}}); },
       "tiny.json: surfaces \"brick\" names \"pink\", which is not in the palette"},
      {"colour of two surfaces", [](json& j) { j["surfaces"] = json::object({{"brick", json::array({"red"})}, {"plaster", json::array({"red"})}}); },
       "tiny.json: surfaces: palette colour \"red\" is given two surfaces"},
      {"sun below the horizon", [](json& j) { j["environments"][0]["look"] = json::object({{"sun", json::array({2, 0})}}); },
       env0 + ": look: sun's pitch must be from 5 to 90 degrees"},
      {"look colour of two numbers", [](json& j) { j["environments"][0]["look"] = json::object({{"zenith", json::array({0.1, 0.2})}}); },
       env0 + ": look: zenith must be a list of 3 numbers"},
      {"unknown look field", [](json& j) { j["environments"][0]["look"] = json::object({{"rain", 1}}); },
       env0 + ": look: unknown field \"rain\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = tiny_map();
    c.edit(j);
    try {
      parse_map(j.dump(), "tiny.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // The whole text is compared, so a changed wording in the parser has to be followed here,
      // down to the six decimals in the wall's 10.000000.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  try {
    parse_map("[1, 2", "tiny.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("tiny.json: not valid JSON", 0), 0u) << e.what();
  }
}

}  // namespace
