#pragma once
// The player as a mission or the range shows him: the framework's rig with our camera
// controller on its main camera, the crosshair (red on enemies, auto-fire when allowed)
// and, on the given canvas, the on-screen controls and the scope's zoom dial.
#include "fps/rig/player_rig.h"
#include "scenes/touch_controls.h"

class CameraControl;
class MakeCrossHairRed;
class radial_slider_zoom;

namespace engine::ui {
class Image;
}

namespace scenes {

struct PlayerView {
  fps::PlayerRig rig;
  CameraControl* camera_control = nullptr;
  MakeCrossHairRed* crosshair = nullptr;
  engine::ui::Image* crosshair_image = nullptr;
  radial_slider_zoom* zoom_dial = nullptr;
  TouchControls touch;
};

// Builds the rig at the given place and its view parts; `canvas` is the player's control
// canvas (the crosshair, touch controls and dial go on it).
PlayerView build_player_view(engine::World& world, engine::GameObject& canvas, const fps::PlayerRigOptions& options);

}  // namespace scenes
