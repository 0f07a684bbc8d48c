#pragma once
// How the mission's interface moves: every panel's card slides in and its dimmed backdrop
// fades in, the end panel's rewards pop one after another, and the head-shot and kill
// notices pop up. Applied to what the HUD builders made, by name, after they ran.
namespace engine {
class World;
class GameObject;
}  // namespace engine
class InGameGUI;

namespace scenes::mission1 {

// A full-screen panel `screen` whose backdrop is its own image and whose content is
// `card`: the backdrop fades from clear to its own opacity, the card slides in from the
// left along an ease-out curve, also while the game is paused.
void add_panel_entrance(engine::GameObject& screen, engine::GameObject& card);
// Pops `element` in on every showing, from `from` of its size.
void add_pop(engine::GameObject& element, float from = 0.3f, float speed = 3.5f);

// The pause, end, store and dialog panels under `panels_canvas` (build_hud_panels), the
// start panel `start_root`, and the notices of the gameplay HUD: the head-shot popup and a
// "+1" kill notice beside the kill counter, shown by the controller on each kill.
void give_hud_motion(engine::World& world, engine::GameObject& panels_canvas, engine::GameObject* start_root,
                     engine::GameObject& gameplay_canvas, InGameGUI& gui);

}  // namespace scenes::mission1
