/*
 * Turns parsed map data into world objects. build_map makes the ground first, then takes the
 * environments one by one: build_parts lays the geometry, the point lists become markers and
 * barrels, the routes fill their waypoint sets, the look is copied, and last the finished subtree
 * is switched off. Ground and environments share build_parts, which resolves group paths against
 * the root it is given, so two environments can use the same group names without meeting. The
 * result holds raw pointers and references to the objects made.
 */
#include "scenes/mission1/map_builder.h"

#include <map>

#include "engine/game_object.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/waypoint_set.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "scenes/mission1/part_dressing.h"
#include "scenes/props.h"
#include "view/environment_look.h"

namespace scenes::mission1 {
namespace {

using engine::GameObject;
using engine::World;

const engine::Color kBarrelRed{0.74f, 0.12f, 0.09f, 1};
const engine::Color kBarrelBand{0.32f, 0.07f, 0.05f, 1};

// The group objects of one subtree, made on first use: "Tower1/Rail" under "Tower1".
class Groups {
 public:
  Groups(World& w, GameObject& root) : world_(w), root_(root) {}

  // Missing ancestors are made by recursion before the group itself. For "Tower1/Rail" the split
  // falls at index 6, get("Tower1") finds or makes the parent, and "Rail" is created under it. An
  // empty path is the root, so ungrouped parts hang directly from it.
  GameObject& get(const std::string& path) {
    if (path.empty()) return root_;
    if (auto it = made_.find(path); it != made_.end()) return *it->second;
    const auto slash = path.rfind('/');
    GameObject& parent = slash == std::string::npos ? root_ : get(path.substr(0, slash));
    GameObject& g = world_.create_object(slash == std::string::npos ? path : path.substr(slash + 1), &parent);
    // The key is the full path, not the last name, which keeps "A/Rail" and "B/Rail" two separate
    // objects.
    made_[path] = &g;
    return g;
  }

 private:
  World& world_;
  GameObject& root_;
  std::map<std::string, GameObject*> made_;
};

// Parts up to and including this height cast no shadow.
constexpr float kFlatPart = 0.1f;  // metres

void build_parts(World& w, GameObject& root, const std::vector<MapPart>& parts) {
  Groups groups(w, root);
  for (const MapPart& p : parts) {
    GameObject& parent = groups.get(p.group);
    // A dressed part still collides as its plain shape; its look is drawn beside it.
    const bool dress = dressed(w, p);
    // A part's base is the middle of its underside, while the box is placed by its centre: a 3 m
    // high box with its base at y 0 goes to y 1.5. The cylinder takes the base as it is and half
    // of size.x as its radius.
    GameObject& o = p.kind == ShapeKind::Box
                        ? solid_box(w, &parent, p.name, p.base + engine::Vec3(0, p.size.y * 0.5f, 0), p.size, p.color,
                                    p.layer, p.yaw, p.surface, !dress)
                        : solid_cylinder(w, &parent, p.name, p.base, p.size.x * 0.5f, p.size.y, p.color, p.layer,
                                         p.surface, !dress);
    // Slabs laid on the ground (yards, roads, markings) throw no shadow anyone could see,
    // and would fill the whole shadow map each frame.
    if (p.size.y <= kFlatPart)
      for (auto* mr : o.get_all_in_children<engine::render::MeshRenderer>(true)) mr->cast_shadows = false;
    // Runs after the shadow loop, so the renderers it adds keep their own shadow setting even on a
    // flat part.
    if (dress) dress_part(w, parent, p);
  }
}

// Pads the number to two digits: 7 gives "Point07", 12 gives "Point12" and 100 gives "Point100".
// The size test comes first because 2 - 3 would wrap round in an unsigned type.
std::string point_name(size_t i) {
  std::string digits = std::to_string(i);
  return "Point" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

}  // namespace

BuiltMap build_map(World& world, GameObject& parent, const MapData& map, GameObject* sun) {
  BuiltMap built;
  built.ground = &world.create_object("Ground", &parent);
  build_parts(world, *built.ground, map.ground);
  // Whatever its height, nothing built as ground casts a shadow; build_parts has done this just
  // for the flat pieces.
  for (auto* mr : built.ground->get_all_in_children<engine::render::MeshRenderer>(true)) mr->cast_shadows = false;
  built.environments = &world.create_object("Environments", &parent);
  for (const MapEnvironment& env : map.environments) {
    BuiltEnvironment b;
    b.title = env.title;
    b.root = &world.create_object(env.name, built.environments);
    build_parts(world, *b.root, env.parts);
    // The order here must match kPointListNames and the data's lists: one index picks the object's
    // name, the source points and the record they are stored in.
    std::vector<engine::ObjectRef>* lists[kPointListCount] = {
        &b.points.SpawiningPoints,        &b.points.SniperSpawningPoints,         &b.points.SpawiningPointsPlayerTdm,
        &b.points.SpawningPointsEnemyTdm, &b.points.SpawningPointsSniperEnemyTdm, &b.points.ExploisionBarrelSpawningPoints};
    for (int l = 0; l < kPointListCount; ++l) {
      GameObject& list = world.create_object(kPointListNames[static_cast<size_t>(l)], b.root);
      const auto& points = env.points[static_cast<size_t>(l)];
      for (size_t i = 0; i < points.size(); ++i) {
        GameObject& point = marker(world, &list, point_name(i), points[i].position, points[i].yaw);
        lists[l]->push_back(engine::ObjectRef(point));
        if (l == kExploisionBarrelSpawningPoints) {
          const bool dress = engine::render::textured_surfaces(world);
          solid_cylinder(world, &point, "Barrel", points[i].position, 0.32f, 0.95f, kBarrelRed, fps::kLayerCover,
                         Surface::Plain, !dress);
          if (dress) dress_drum(world, point, points[i].position, 0.32f, 0.95f, kBarrelRed);
          // The band's radius is 0.015 more than the barrel's, so it shows outside the red
          // surface. It covers the heights from 0.62 to 0.69 of the 0.95 m barrel.
          solid_cylinder(world, &point, "Band", points[i].position + engine::Vec3(0, 0.62f, 0), 0.335f, 0.07f,
                         kBarrelBand, fps::kLayerCover);
        }
      }
    }
    GameObject& routes = world.create_object("PatrolRoutes", b.root);
    for (const MapRoute& r : env.routes) {
      GameObject& route = world.create_object(r.name, &routes);
      auto& set = route.add<fps::WaypointSet>();
      // Filled here rather than from the children at awake, so the route is complete
      // while its environment is still inactive.
      set.points.reserve(r.points.size());
      // The markers go in by index, so the set keeps the data's walking order.
      for (size_t i = 0; i < r.points.size(); ++i)
        set.points.emplace_back(marker(world, &route, point_name(i), r.points[i]));
      b.routes.emplace_back(set);
    }
    b.points.ifScniperAllowed = env.ifScniperAllowed;
    auto& look = b.root->add<EnvironmentLook>();
    look.zenith = env.look.zenith;
    look.horizon = env.look.horizon;
    look.below = env.look.below;
    look.sun_angles = {env.look.sun.x, env.look.sun.y, 0};
    look.sun_color = env.look.sun_color;
    look.sun_intensity = env.look.sun_intensity;
    look.ambient_sky = env.look.ambient_sky;
    look.ambient_ground = env.look.ambient_ground;
    look.cloud_cover = env.look.cloud_cover;
    // Without a sun object the look keeps its default reference and the other fields are still
    // filled.
    if (sun) look.sun = engine::Ref<engine::render::Light>(sun->get<engine::render::Light>());
    // Each mission activates one of them.
    b.root->set_active(false);
    built.list.push_back(std::move(b));
  }
  return built;
}

}  // namespace scenes::mission1
