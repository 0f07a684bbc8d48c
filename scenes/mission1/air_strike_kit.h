#pragma once
// What the mission's air strike shows and where it flies: the jet and its homing
// missiles as templates of low-poly parts with generated sounds, one flight line per
// environment (high over the map, from beyond one edge to beyond the opposite one), and
// the consumables controller that launches them.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object_template.h"
#include "mission/air_strike_route.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/map_data.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class MissionHud;
class store_item_controller;

namespace scenes::mission1 {

inline constexpr const char* kStoreItemControllerTag = "store_item_controller";

// The jet: tagged "Heli" (the aircraft count that decides when the view's far clip goes
// back), air_strike_movement with the missile template and the launch point
// "MissileSpawnPos" under the fuselage, and its roar on a 3D source.
engine::ObjectTemplate aircraft_template();
// One missile: MissileMovement, a bright exhaust flame, a short plume of fading smoke and
// the launch sound.
engine::ObjectTemplate missile_template();

engine::audio::ClipPtr jet_roar_clip();
engine::audio::ClipPtr missile_launch_clip();

// Where the jet appears and where it is headed, both facing along the flight.
struct FlightLine {
  engine::Vec3 from{0.0f};
  engine::Vec3 to{0.0f};
};
// Across the environment's long side through its middle, high above everything built;
// long enough that the jet reaches the far end as it is removed. Without an environment
// (or with one that has no parts) the line crosses the shared ground.
FlightLine flight_line(const MapData& map, const MapEnvironment* environment);

// What the controller needs from the rest of the scene.
struct AirStrikeSetup {
  engine::GameObject* player = nullptr;               // carries the PlayerAvatar (or has it below)
  MissionHud* hud = nullptr;                          // the HUD controller whose counters it writes
  engine::GameObject* medic_message_panel = nullptr;  // "too healthy for a kit"
  // The main camera's far clip outside a strike; 0 takes the main camera's own.
  float normal_far_clip = 0;
};

struct AirStrikeParts {
  engine::GameObject* controller_object = nullptr;  // tagged "store_item_controller"
  store_item_controller* controller = nullptr;
  std::vector<AirStrikeRoute*> routes;              // one per built environment, in order
};

// Builds the controller (under `parent`) with the jet template, a map-wide default route
// and one route under each built environment. Inside a World::Batch when part of a scene.
void build_air_strike(engine::World& world, engine::GameObject& parent, const MapData& map, const BuiltMap& built,
                      const AirStrikeSetup& setup, AirStrikeParts& out);

}  // namespace scenes::mission1
