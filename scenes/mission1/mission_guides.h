#pragma once
// What guides a player through the mission on the player's canvas: the navigation
// markers' canvas (`HudNavigationCanvas`), the first level's prompts (`TutorialMian`,
// `ZoomTut`, `KillWithKnifeTut`) and the damage-direction ring.
namespace engine {
class World;
class GameObject;
}  // namespace engine
class DamageDirection;
class NavigationMarkers;

namespace scenes::mission1 {

inline constexpr int kNavigationMarkerCount = 16;

// A nested canvas under the player's canvas, hidden until the starter shows it (the
// campaign's start); it goes with the player's canvas during a death replay and at the end.
NavigationMarkers& build_navigation_canvas(engine::World& world, engine::GameObject& player_canvas,
                                           engine::GameObject& main_camera);

struct TutorialPrompts {
  engine::GameObject* main = nullptr;   // the controls' prompt, top centre
  engine::GameObject* zoom = nullptr;   // beside the scope button
  engine::GameObject* knife = nullptr;  // beside the weapon switch, hidden until the scope is used
};
TutorialPrompts build_tutorial_prompts(engine::World& world, engine::GameObject& player_canvas);

// Four arcs around the screen's centre, under the crosshair.
DamageDirection& build_damage_indicator(engine::World& world, engine::GameObject& player_canvas,
                                        engine::GameObject& main_camera);

}  // namespace scenes::mission1
