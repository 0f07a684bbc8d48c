/*
 * Builds the firing range: terrain, bench, targets, wall and crates first, then the player with
 * his canvas, and last the soldiers and the weapon readout. The player starts near z 0 and the
 * lanes run along positive z, with the ground's top at y 0. RangeMaster ties the parts together:
 * it gets the rig's rack, the readout label, the list of posts and a callback that makes a new
 * soldier for a post. That callback uses the same function that places the first soldiers, so both
 * come out alike.
 */
#include "scenes/range/range_scene.h"

#include "engine/render/mesh_renderer.h"

#include <string>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/impact_effects.h"
#include "fps/weapons/weapon_rack.h"
#include "scenes/player_view.h"
#include "scenes/props.h"
#include "scenes/range/range_master.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

const Color kSand{0.72f, 0.66f, 0.52f, 1};
const Color kConcrete{0.62f, 0.62f, 0.6f, 1};
const Color kDarkConcrete{0.45f, 0.46f, 0.46f, 1};
const Color kWood{0.55f, 0.38f, 0.22f, 1};
const Color kBoard{0.92f, 0.9f, 0.84f, 1};
const Color kRed{0.78f, 0.16f, 0.12f, 1};
const Color kSteel{0.3f, 0.34f, 0.38f, 1};
const Color kBerm{0.62f, 0.56f, 0.44f, 1};
const Color kBermBack{0.58f, 0.53f, 0.42f, 1};

void build_ground_and_berms(World& w, GameObject& root) {
  // One unit thick and centred at -0.5, so its top lies at y 0, the level from which heights on
  // the range are counted.
  GameObject& ground = solid_box(w, &root, "Ground", {0, -0.5f, 50}, {90, 1, 170}, kSand, fps::kLayerTerrain);
  for (auto* mr : ground.get_all_in_children<engine::render::MeshRenderer>(true)) mr->cast_shadows = false;
  // Earth berms on three sides stop stray rounds and frame the range.
  solid_box(w, &root, "BermLeft", {-40, 2, 50}, {6, 5, 170}, kBerm, fps::kLayerTerrain);
  solid_box(w, &root, "BermRight", {40, 2, 50}, {6, 5, 170}, kBerm, fps::kLayerTerrain);
  // Covers z 129 to 135, well past the last target at 100, and rises to 8.5 where the side berms
  // end at 4.5.
  solid_box(w, &root, "BermBack", {0, 4, 132}, {86, 9, 6}, kBermBack, fps::kLayerTerrain);
  solid_box(w, &root, "BackWall", {0, 1.5f, -8}, {86, 3, 1}, kDarkConcrete, fps::kLayerDefault);
}

void build_firing_line(World& w, GameObject& root) {
  solid_box(w, &root, "Bench", {0, 0.45f, 3}, {24, 0.9f, 0.8f}, kWood, fps::kLayerCover);
  for (int i = -2; i <= 2; ++i) {
    float x = i * 5.0f;
    // Half a lane to the right of x: lanes are centred at -10, -5, 0, 5 and 10, so the dividers
    // stand from -7.5 to 12.5, clear of each lane's middle.
    solid_box(w, &root, "LaneDivider" + std::to_string(i), {x + 2.5f, 0.45f, 2.0f}, {0.12f, 0.9f, 1.6f}, kSteel,
              fps::kLayerCover);
  }
}

// Paper targets on posts down the lanes: a white board with a red centre.
void build_targets(World& w, GameObject& root) {
  const float distances[] = {10, 25, 45, 70, 100};
  for (int i = 0; i < 5; ++i) {
    // Gives each lane one distance, nearest on the left: the target at 10 stands at x -10, the one
    // at 100 at x 10.
    float x = (i - 2) * 5.0f, z = distances[i];
    std::string n = std::to_string(static_cast<int>(z));
    solid_box(w, &root, "TargetPost" + n, {x, 0.6f, z}, {0.12f, 1.2f, 0.12f}, kWood, fps::kLayerCover);
    solid_box(w, &root, "TargetBoard" + n, {x, 1.7f, z}, {1.0f, 1.2f, 0.06f}, kBoard, fps::kLayerCover);
    // The board's front face is at z - 0.03 and the bull fills z - 0.05 to z - 0.03, so it sits on
    // the side facing the player and is not hidden in the board.
    solid_box(w, &root, "TargetBull" + n, {x, 1.75f, z - 0.04f}, {0.35f, 0.35f, 0.02f}, kRed, fps::kLayerCover);
  }
}

// A concrete wall with a doorway half-way down, for cover and for the sight lines.
void build_wall(World& w, GameObject& root) {
  solid_box(w, &root, "WallLeft", {-22, 1.8f, 32}, {12, 3.6f, 0.6f}, kConcrete, fps::kLayerDefault);
  solid_box(w, &root, "WallRight", {-12.5f, 1.8f, 32}, {3, 3.6f, 0.6f}, kConcrete, fps::kLayerDefault);
  // The side pieces end at x -16 and start again at -14; the lintel fills that gap from y 2.8 up,
  // leaving a doorway 2 wide and 2.8 high.
  solid_box(w, &root, "WallLintel", {-15, 3.2f, 32}, {2, 0.8f, 0.6f}, kConcrete, fps::kLayerDefault);
}

// Crates that fly when shot.
void build_crates(World& w, GameObject& root) {
  for (int i = 0; i < 4; ++i) {
    GameObject& crate = solid_box(w, &root, "Crate" + std::to_string(i), {14.0f + i * 1.3f, 0.5f + (i == 3 ? 1 : 0), 14},
                                  Vec3(1.0f), kWood, fps::kLayerCover);
    // The rigid body is what lets a crate move; the barrels below have only a collider and stay
    // where they are.
    auto& body = crate.add<engine::physics::RigidBody>();
    body.set_mass(15);
  }
  for (int i = 0; i < 3; ++i)
    solid_cylinder(w, &root, "Barrel" + std::to_string(i), {20.0f + i * 1.1f, 0, 20}, 0.4f, 1.2f, kRed,
                   fps::kLayerCover);
}

GameObject& make_range_soldier(World& w, const RangeMaster::Post& post) {
  GameObject& s = w.create_object(post.companion ? "RangeCompanion" : "RangeSoldier");
  s.transform().set_position(post.position);
  s.transform().set_euler_angles({0, post.yaw, 0});
  fps::SoldierBodyOptions options;
  options.companion = post.companion;
  if (post.companion) options.look.uniform = Color(0.22f, 0.32f, 0.52f, 1);
  fps::SoldierBody body = fps::build_soldier_body(s, options);
  // The animator belongs to the body, so the stance can be set only after the body is built.
  body.animator->set_integer(fps::kAnimStateParameter, post.anim_state);
  return s;
}

}  // namespace

void build_range(World& world) {
  (void)world.service<engine::ui::EventSystem>();
  World::Batch batch(world);
  GameObject& root = world.create_object("Range");
  outdoor_lighting(world, &root, 120);
  build_ground_and_berms(world, root);
  build_firing_line(world, root);
  build_targets(world, root);
  build_wall(world, root);
  build_crates(world, root);

  GameObject& npc = world.create_object(fps::kRosterObjectName, &root);
  npc.add<fps::SoldierRoster>();
  GameObject& effects = world.create_object("ImpactEffects", &root);
  effects.add<fps::ImpactEffects>();

  // Kept at the top level, not under Range: build_assult_scene looks it up by the path
  // /PlayerCanvas.
  GameObject& canvas = world.create_object("PlayerCanvas");
  canvas.add<engine::ui::Canvas>();
  fps::PlayerRigOptions options;
  options.position = {0, 0, -1};  // a step behind the bench
  PlayerView view = build_player_view(world, canvas, options);
  // The sky is the fog's colour, so the far berms fade into it.
  if (auto* cam = view.rig.main_camera->get<engine::render::Camera>())
    cam->clear_color = world.service<engine::render::RenderSettings>().fog_color;

  auto& master = root.add<RangeMaster>();
  master.rack = *view.rig.rack;
  const struct {
    Vec3 at;
    float yaw;
    bool companion;
    int anim_state;
  } posts[] = {{{-8, 0, 18}, 180, false, 0}, {{3, 0, 35}, 200, false, 3}, {{10, 0, 55}, 170, false, 0},
               {{-16, 0, 40}, 150, false, 3}, {{-2, 0, 85}, 180, false, 0}, {{9, 0, 12}, 230, true, 0}};
  for (const auto& p : posts) {
    RangeMaster::Post post;
    post.position = p.at;
    post.yaw = p.yaw;
    post.companion = p.companion;
    post.anim_state = p.anim_state;
    // Stored before push_back, which copies the post, so the master's copy knows its soldier.
    post.soldier = make_range_soldier(world, post);
    master.posts.push_back(post);
  }
  // The callback is kept by the master after this function returns, so it holds a pointer to the
  // world, which must outlive it.
  engine::World* w = &world;
  master.make_soldier = [w](const RangeMaster::Post& p) -> GameObject& { return make_range_soldier(*w, p); };

  GameObject& bar = ui::node(world, "WeaponBar", canvas, {0.5f, 1}, {0, -40}, {560, 52});
  ui::panel_image(bar, ui::Art::get().rounded, ui::kPanel, 16);
  master.readout = ui::label(world, "Weapon", bar, {0.5f, 0.5f}, {0, 0}, {520, 40}, "", 24,
                             engine::ui::TextAnchor::MiddleCenter, ui::kText, true);
  ui::label(world, "Hint", canvas, {0.5f, 0}, {0, 22}, {900, 24},
            "WASD move  ·  mouse look  ·  LMB fire  ·  RMB scope  ·  R reload  ·  1-7 weapons  ·  G grenade  ·  V camera",
            15, engine::ui::TextAnchor::MiddleCenter, ui::kMuted);
}

}  // namespace scenes
