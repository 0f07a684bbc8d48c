/*
 * Builds a mission's air strike in code: jet and missile models from primitive meshes, two
 * synthesised sounds, and straight flight lines laid over the map. build_air_strike ties them
 * together: it creates the controller, gives it the aircraft template, which in turn carries the
 * missile template, and lays a default route and one under each environment root. Meshes,
 * materials and clips are function-local statics, made at first use and shared from then on.
 * Models point along +z, the direction in which route points face their destination.
 */
#include "scenes/mission1/air_strike_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "engine/audio/noise_source.h"
#include "fps/layers.h"
#include "mission/air_strike_movement.h"
#include "mission/game_manager1.h"
#include "mission/missile_movement.h"
#include "mission/mission_hud.h"
#include "mission/store_item_controller.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::World;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;
namespace math = engine::math;

// ---- Look -------------------------------------------------------------------------------

struct Meshes {
  MeshPtr box = engine::render::make_box();
  MeshPtr sphere = engine::render::make_sphere(0.5f, 16, 10);
  MeshPtr cylinder = engine::render::make_cylinder(0.5f, 1.0f, 16);  // unit height, along y
};
// A function-local static delays the making of the meshes to the first call and gives later calls
// the same handles.
const Meshes& meshes() {
  static const Meshes m;
  return m;
}

// An alpha below 1 also switches the blend mode, so transparency follows from the colour alone;
// here that applies to the smoke. The glowing parts pass `lit` as false to keep their full colour
// in shade.
MaterialPtr material(const char* name, Color color, bool lit = true) {
  auto m = std::make_shared<engine::render::Material>(name);
  m->color = color;
  m->lit = lit;
  if (color.a < 1.0f) m->blend = engine::render::BlendMode::Transparent;
  return m;
}

// Shared by every copy, so a strike's missiles draw as a few instanced batches.
struct Materials {
  MaterialPtr hull = material("JetHull", {0.66f, 0.69f, 0.73f});
  MaterialPtr hull_dark = material("JetHullDark", {0.4f, 0.43f, 0.47f});
  MaterialPtr canopy = material("JetCanopy", {0.12f, 0.2f, 0.3f});
  MaterialPtr nozzle = material("JetNozzle", {0.16f, 0.16f, 0.17f});
  MaterialPtr afterburner = material("JetAfterburner", {1.0f, 0.55f, 0.15f}, false);
  MaterialPtr missile_body = material("MissileBody", {0.9f, 0.9f, 0.86f});
  MaterialPtr missile_tip = material("MissileTip", {0.75f, 0.12f, 0.1f});
  MaterialPtr flame = material("MissileFlame", {1.0f, 0.62f, 0.12f}, false);
  MaterialPtr flame_core = material("MissileFlameCore", {1.0f, 0.95f, 0.7f}, false);
  // Ordered from the flame backwards, with alpha falling from 0.55 to 0.12. build_missile_model
  // pairs these by index with its puff positions and sizes, so the lists must keep the same
  // length.
  std::vector<MaterialPtr> smoke = {material("MissileSmoke0", {0.82f, 0.82f, 0.8f, 0.55f}),
                                    material("MissileSmoke1", {0.8f, 0.8f, 0.78f, 0.38f}),
                                    material("MissileSmoke2", {0.78f, 0.78f, 0.76f, 0.24f}),
                                    material("MissileSmoke3", {0.76f, 0.76f, 0.74f, 0.12f})};
};
const Materials& materials() {
  static const Materials m;
  return m;
}

// A shape of the model: the unit mesh scaled to `size`, turned by `rotation`, at `at`
// in the parent's frame.
GameObject& part(World& w, GameObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& mat,
                 const Vec3& at, const Vec3& size, const Quat& rotation = math::kIdentity) {
  GameObject& o = w.create_object(name, &parent);
  o.set_layer(fps::kLayerEffects);
  o.transform().set_local_position(at);
  o.transform().set_local_rotation(rotation);
  o.transform().set_local_scale(size);
  o.add<engine::render::MeshRenderer>(mesh, mat);
  return o;
}

// Cylinders stand along y; the fuselage and missile bodies lie along z.
Quat along_z() { return math::angle_axis(90.0f, math::kRight); }
Quat yawed(float degrees) { return math::angle_axis(degrees, math::kUp); }

// A swept surface from `root` outwards along ±x, its tip `sweep` degrees back.
void swept_pair(World& w, GameObject& parent, const char* left, const char* right, const MaterialPtr& mat,
                const Vec3& root, float span, float chord, float thickness, float sweep) {
  for (const float side : {-1.0f, 1.0f}) {
    // Positive yaw turns +x backwards (toward -z); the left side mirrors it.
    const Quat turn = yawed(side * sweep);
    // The box is placed by its centre, so it goes half a span out along the swept direction to put
    // its inner end at the root. For the right wing (root x 0.7, z 0.6, span 7, sweep 32) outward
    // is about (0.85, 0, -0.53), which gives a centre near x 3.67, z -1.25.
    const Vec3 outward = math::rotate(turn, {side, 0, 0});
    const Vec3 centre{side * root.x + outward.x * span * 0.5f, root.y, root.z + outward.z * span * 0.5f};
    part(w, parent, side < 0 ? left : right, meshes().box, mat, centre, {span, thickness, chord}, turn);
  }
}

void build_jet_model(World& w, GameObject& model) {
  const Meshes& m = meshes();
  const Materials& mat = materials();
  // Sizes apply in the mesh's own axes before the turn, so a cylinder's length is its y value.
  // This one is 12 long and reaches from z -6 to 6, where the nose and tail spheres are centred to
  // round off its ends.
  part(w, model, "Fuselage", m.cylinder, mat.hull, {0, 0, 0}, {1.8f, 12.0f, 1.8f}, along_z());
  part(w, model, "Nose", m.sphere, mat.hull, {0, 0, 6.0f}, {1.8f, 1.8f, 5.0f});
  part(w, model, "TailCone", m.sphere, mat.hull, {0, 0, -6.0f}, {1.7f, 1.7f, 2.6f});
  part(w, model, "Canopy", m.sphere, mat.canopy, {0, 0.78f, 3.6f}, {1.05f, 0.95f, 3.4f});
  part(w, model, "Spine", m.box, mat.hull_dark, {0, 0.78f, -1.5f}, {0.5f, 0.35f, 6.0f});
  for (const float side : {-1.0f, 1.0f})
    part(w, model, side < 0 ? "IntakeLeft" : "IntakeRight", m.box, mat.hull_dark, {side * 1.0f, -0.25f, 1.2f},
         {0.7f, 0.9f, 3.2f});
  swept_pair(w, model, "WingLeft", "WingRight", mat.hull, {0.7f, -0.25f, 0.6f}, 7.0f, 3.2f, 0.22f, 32.0f);
  swept_pair(w, model, "StabiliserLeft", "StabiliserRight", mat.hull, {0.6f, 0.0f, -5.0f}, 3.0f, 1.6f, 0.16f,
             38.0f);
  // The fin leans back, its top behind its root.
  part(w, model, "Fin", m.box, mat.hull, {0, 1.95f, -5.3f}, {0.22f, 3.2f, 2.2f},
       math::angle_axis(-28.0f, math::kRight));
  part(w, model, "Nozzle", m.cylinder, mat.nozzle, {0, 0, -7.1f}, {1.25f, 1.1f, 1.25f}, along_z());
  // Reaches from z -6.85 to -8.65 while the nozzle ends at -7.65, so the last unit of the glow
  // shows behind it.
  part(w, model, "EngineGlow", m.sphere, mat.afterburner, {0, 0, -7.75f}, {1.05f, 1.05f, 1.8f});
}

void build_missile_model(World& w, GameObject& model) {
  const Meshes& m = meshes();
  const Materials& mat = materials();
  part(w, model, "Body", m.cylinder, mat.missile_body, {0, 0, 0}, {0.28f, 1.8f, 0.28f}, along_z());
  part(w, model, "Tip", m.sphere, mat.missile_tip, {0, 0, 0.9f}, {0.28f, 0.28f, 0.62f});
  // Four fins in a cross at the tail.
  for (int i = 0; i < 4; ++i) {
    static constexpr const char* kNames[] = {"FinTop", "FinRight", "FinBottom", "FinLeft"};
    // The same roll turns both the fin's offset and its shape, which keeps each fin standing
    // straight out from the body. A fin covers radius 0.04 to 0.36 and the body ends at 0.14, so
    // the inner part is sunk in and leaves no gap.
    const Quat roll = math::angle_axis(90.0f * static_cast<float>(i), math::kForward);
    part(w, model, kNames[i], m.box, mat.missile_body, math::rotate(roll, {0, 0.2f, -0.72f}), {0.03f, 0.32f, 0.34f},
         roll);
  }
  part(w, model, "Flame", m.sphere, mat.flame, {0, 0, -1.3f}, {0.32f, 0.32f, 1.0f});
  part(w, model, "FlameCore", m.sphere, mat.flame_core, {0, 0, -1.12f}, {0.16f, 0.16f, 0.55f});
  // The plume: puffs growing and fading behind the flame.
  static constexpr float kPuffAt[] = {-2.0f, -2.9f, -4.0f, -5.3f};
  static constexpr float kPuffSize[] = {0.45f, 0.65f, 0.85f, 1.05f};
  static constexpr const char* kPuffNames[] = {"Smoke0", "Smoke1", "Smoke2", "Smoke3"};
  for (size_t i = 0; i < 4; ++i)
    part(w, model, kPuffNames[i], m.sphere, mat.smoke[i], {0, 0, kPuffAt[i]}, Vec3(kPuffSize[i]));
}

// Adds a fully positional source whose volume falls in a straight line between the two distances.
engine::audio::AudioSource& sound(GameObject& o, const engine::audio::ClipPtr& clip, float volume,
                                  float min_distance, float max_distance) {
  auto& source = o.add<engine::audio::AudioSource>();
  source.set_clip(clip);
  source.set_volume(volume);
  source.set_spatial_blend(1.0f);
  source.set_rolloff_mode(engine::audio::RolloffMode::Linear);
  source.set_min_distance(min_distance);
  source.set_max_distance(max_distance);
  // The mute flag is read once, when the source is built; this code does not follow a later change
  // of it.
  source.set_play_on_awake(!GameManager1::isSoundMute);
  return source;
}

// ---- Sound ------------------------------------------------------------------------------

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

using Noise = engine::audio::NoiseSource;

// Makes a mono clip at kRate. A failed conversion gives null, which is kept out of the library but
// still returned, so the caller receives null too.
engine::audio::ClipPtr make_clip(const char* name, const std::vector<float>& samples) {
  auto clip = engine::audio::AudioClip::from_float_samples(name, samples, 1, kRate);
  if (clip) engine::audio::ClipLibrary::instance().add(clip);
  return clip;
}

// The flight's roar: rumbling noise and a turbine whine that swell as the jet comes and
// fade as it goes, the whine sliding down as it passes.
std::vector<float> roar(float seconds) {
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0x6A37);
  float low = 0, lower = 0, band = 0, phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / seconds;
    // Half a sine wave: 0 at both ends and 1 in the middle, with the power narrowing the peak. The
    // clamp matters because rounding can push the sine just below zero, and a fractional power of
    // a negative number is NaN.
    const float swell = std::pow(std::max(0.0f, std::sin(3.14159265f * u)), 1.6f);
    const float fade = std::min(1.0f, (seconds - t) / 0.3f);  // no click when the jet goes
    // A floor of 0.12 keeps the distant jet audible; halfway through, swell is 1 and the envelope
    // reaches 1. The fade multiplies the floor too, so the last 0.3 s run down towards silence.
    const float env = (0.12f + 0.88f * swell) * fade;
    const float x = noise.next();
    // One-pole low-pass filters: each step moves a fixed share of the way to the input, so a
    // smaller share lets less treble through. `lower` filters `low` again for the deep rumble, and
    // band - low further down leaves the middle range.
    low += 0.05f * (x - low);
    lower += 0.05f * (low - lower);
    band += 0.3f * (x - band);
    // The pitch holds at 1400 Hz until u is 0.35, slides through about 1240 Hz at the middle and
    // settles at 1025 Hz from about u 0.68.
    const float whine_hz = 1250.0f * (1.12f - 0.3f * math::smooth_step(0.0f, 1.0f, (u - 0.35f) * 3.0f));
    // The phase is summed step by step because the pitch changes; computing it as frequency times
    // time would bend the pitch during the slide. Wrapping at a full turn keeps the float small
    // and precise.
    phase += kTwoPi * whine_hz / kRate;
    if (phase > kTwoPi) phase -= kTwoPi;
    const float v = 2.6f * lower + 0.35f * (band - low) + 0.06f * std::sin(phase) * swell;
    out[static_cast<size_t>(i)] = 1.1f * env * v;
  }
  return out;
}

// Ignition: a thump, then a hiss that tails off as the motor carries the missile away.
std::vector<float> launch(float seconds) {
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0x4D15);
  float low = 0, prev = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float x = noise.next();
    low += 0.12f * (x - low);
    // Half the difference of neighbouring samples removes the low end and leaves the hiss; `prev`
    // must be updated after this line, or the difference would be zero.
    const float hiss = (x - prev) * 0.5f;
    prev = x;
    // Ramps the motor up over 30 ms so that the thump, which has no ramp, is heard first. For the
    // 1.4 s clip the motor decays with a constant of 0.42 s and is down to about 4 percent at the
    // end.
    const float attack = std::min(1.0f, t / 0.03f);
    float v = 1.6f * low * std::exp(-t / 0.06f);                            // the thump
    v += 0.55f * (hiss + 0.6f * low) * attack * std::exp(-t / (0.3f * seconds));  // the motor
    // A short 70 Hz tone that gives the thump its body; it starts at zero, so it adds no click.
    v += 0.25f * std::sin(kTwoPi * 70.0f * t) * std::exp(-t / 0.08f);
    out[static_cast<size_t>(i)] = 0.8f * v;
  }
  return out;
}

// ---- Routes -----------------------------------------------------------------------------

struct Bounds {
  // The limits start inverted, so the first part added sets all four, and min_x > max_x means that
  // nothing was added. `top` starts at 0 and so is never negative.
  float min_x = std::numeric_limits<float>::max(), max_x = std::numeric_limits<float>::lowest();
  float min_z = std::numeric_limits<float>::max(), max_z = std::numeric_limits<float>::lowest();
  float top = 0;
  bool empty() const { return min_x > max_x; }
  void add(const MapPart& p) {
    float ex = 0.5f * p.size.x, ez = 0.5f * p.size.z;
    // A rectangle looks the same after half a turn, so yaw is reduced to 0 to 180, and 270 counts
    // as 90. A part of 40 by 10 has half extents 20 and 5; at yaw 90 they swap to 5 and 20, and at
    // 45 both become about 20.6, which may be too wide but does not cut a corner off.
    const float turn = math::repeat(p.yaw, 180.0f);
    if (std::fabs(turn - 90.0f) < 1e-3f) {
      std::swap(ex, ez);
    } else if (turn > 1e-3f && turn < 180.0f - 1e-3f) {
      ex = ez = 0.5f * std::hypot(p.size.x, p.size.z);  // any other yaw: the circle around it
    }
    min_x = std::min(min_x, p.base.x - ex);
    max_x = std::max(max_x, p.base.x + ex);
    min_z = std::min(min_z, p.base.z - ez);
    max_z = std::max(max_z, p.base.z + ez);
    top = std::max(top, p.base.y + p.size.y);
  }
};

constexpr float kClearance = 30.0f;        // above the tallest thing built
constexpr float kLowestFlight = 0.3f;      // of the map's extent

GameObject& route_point(World& w, GameObject& parent, const char* name, const Vec3& at, const Quat& facing) {
  GameObject& o = w.create_object(name, &parent);
  o.transform().set_position_and_rotation(at, facing);
  return o;
}

// Takes the first that applies: a positive given value, the world's main camera, or the default of
// a newly made camera.
float camera_far_clip(World& world, float given) {
  if (given > 0.0f) return given;
  if (engine::render::Camera* camera = engine::render::Camera::main(world)) return camera->far_clip;
  return engine::render::Camera().far_clip;
}

}  // namespace

// As long as the jet's life, so the fade at the end of the roar falls together with the end of the
// flight.
engine::audio::ClipPtr jet_roar_clip() {
  static const engine::audio::ClipPtr clip = make_clip("air_strike_jet", roar(air_strike_movement::kLifetime));
  return clip;
}

engine::audio::ClipPtr missile_launch_clip() {
  static const engine::audio::ClipPtr clip = make_clip("air_strike_missile_launch", launch(1.4f));
  return clip;
}

engine::ObjectTemplate missile_template() {
  engine::ObjectTemplate t;
  t.name = "AirStrikeMissile";
  // The target is left unset here, and MissileMovement does not move until MyDestObj names a
  // living object.
  t.build = [](World& w) -> GameObject& {
    GameObject& root = w.create_object("AirStrikeMissile");
    root.set_layer(fps::kLayerEffects);
    root.add<MissileMovement>();
    sound(root, missile_launch_clip(), 0.6f, 4.0f, 260.0f);
    GameObject& model = w.create_object("Model", &root);
    // Scaled on the child, so the root that is moved and carries the sound keeps a scale of 1.
    model.transform().set_local_scale(Vec3(1.5f));  // read from afar as it closes in
    build_missile_model(w, model);
    return root;
  };
  return t;
}

engine::ObjectTemplate aircraft_template() {
  engine::ObjectTemplate t;
  t.name = "AirStrikeJet";
  t.build = [](World& w) -> GameObject& {
    GameObject& root = w.create_object("AirStrikeJet");
    root.set_tag(air_strike_movement::kAircraftTag);
    root.set_layer(fps::kLayerEffects);
    auto& movement = root.add<air_strike_movement>();
    // Each aircraft brings its own missile template, so the controller needs to know about the jet
    // alone.
    movement.MissileToThrow = missile_template();
    sound(root, jet_roar_clip(), 1.0f, 25.0f, 450.0f);
    GameObject& model = w.create_object("Model", &root);
    model.transform().set_local_scale(Vec3(1.8f));  // a speck at the far end otherwise
    build_jet_model(w, model);
    GameObject& launch_point = w.create_object("MissileSpawnPos", &root);
    // A child of the root, not of the model, so the offset is not multiplied by 1.8. The scaled
    // fuselage has a radius of 1.62, which puts the launch point 0.78 below its belly.
    launch_point.transform().set_local_position({0, -2.4f, 2.0f});
    movement.MissileSpawnPos = launch_point;
    return root;
  };
  return t;
}

// Centres the line on the environment's parts, or on the ground when there are none, and runs it
// along the longer side. With no parts at all it crosses the origin along x.
FlightLine flight_line(const MapData& map, const MapEnvironment* environment) {
  Bounds ground, area;
  for (const MapPart& p : map.ground) ground.add(p);
  if (environment)
    for (const MapPart& p : environment->parts) area.add(p);
  if (area.empty()) area = ground;
  // Both heights count even when the line is centred on the environment, so the jet also clears
  // high ground around it.
  const float top = std::max(ground.top, area.top);
  // With a top of 20 and an extent of 200 the choice is between 50 and 60, so the jet flies at 60;
  // once the top passes 30 the clearance decides.
  const float altitude = std::max(top + kClearance, kLowestFlight * map.extent);
  Vec3 centre{0, altitude, 0};
  bool along_x = true;
  if (!area.empty()) {
    centre.x = 0.5f * (area.min_x + area.max_x);
    centre.z = 0.5f * (area.min_z + area.max_z);
    along_x = area.max_x - area.min_x >= area.max_z - area.min_z;
  }
  const Vec3 axis = along_x ? math::kRight : math::kForward;
  // The whole life of the jet is spent on the line, and it always reaches past the map.
  const float half = std::max(0.5f * air_strike_movement::kSpeed * air_strike_movement::kLifetime,
                              0.5f * map.extent + kClearance);
  // For an extent of 200 `half` is at least 130, which puts each end at least 30 beyond half the
  // extent, measured from the centre.
  return {centre - axis * half, centre + axis * half};
}

void build_air_strike(World& world, GameObject& parent, const MapData& map, const BuiltMap& built,
                      const AirStrikeSetup& setup, AirStrikeParts& out) {
  World::Batch batch(world);
  GameObject& object = world.create_object("StoreItemController", &parent);
  object.set_tag(kStoreItemControllerTag);
  auto& controller = object.add<store_item_controller>();
  controller.player = setup.player;
  controller.gui_script = setup.hud;
  controller.MedicMessagePanel = setup.medic_message_panel;
  controller.jet = aircraft_template();
  // The far clip depends on the world and the setup, which aircraft_template does not receive, so
  // it is attached as a named value. The field is named by a string and must be changed here if it
  // is renamed.
  controller.jet.values.push_back(
      {"", "air_strike_movement.normal_far_clip", engine::Value(camera_far_clip(world, setup.normal_far_clip))});

  // Creates both ends under `holder`, each facing along the line; bombard_enemies copies the spawn
  // point's rotation, so the jet starts nose first.
  auto place = [&](GameObject& holder, const FlightLine& line) {
    const Quat facing = math::look_rotation(line.to - line.from);
    GameObject& from = route_point(world, holder, "HeliAirStrikeSpawnPos", line.from, facing);
    GameObject& to = route_point(world, holder, "HeliAirStrikeDestPos", line.to, facing);
    return std::pair<GameObject*, GameObject*>(&from, &to);
  };

  // Until an environment is chosen (or when the map has none) the jet crosses the field.
  GameObject& fallback = world.create_object("DefaultRoute", &object);
  const auto [from, to] = place(fallback, flight_line(map, nullptr));
  controller.HeliAirStrikeSpawnPos = from;
  controller.HeliAirStrikeDestPos = to;

  out.controller_object = &object;
  out.controller = &controller;
  // Drops entries from an earlier build. Environments without a root are skipped below, so an
  // index into routes need not match one into built.list.
  out.routes.clear();
  for (size_t i = 0; i < built.list.size(); ++i) {
    GameObject* env_root = built.list[i].root;
    if (!env_root) continue;
    // Built and described environments are matched by index; a built one without a description
    // gets a line over the ground instead.
    const MapEnvironment* env = i < map.environments.size() ? &map.environments[i] : nullptr;
    // Parented to the environment's root, so the route belongs to that environment's part of the
    // scene and not to the controller.
    GameObject& holder = world.create_object("AirStrikeRoute", env_root);
    auto& route = holder.add<AirStrikeRoute>();
    const auto [spawn, destination] = place(holder, flight_line(map, env));
    route.controller = controller;
    route.spawn = spawn;
    route.destination = destination;
    out.routes.push_back(&route);
  }
}

}  // namespace scenes::mission1
