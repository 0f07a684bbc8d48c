#include "scenes/player_view.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/aim_sights.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/weapon_rack.h"
#include "scenes/ui_kit.h"
#include "hud/weapon_controls.h"
#include "view/camera_control.h"
#include "view/crosshair_over_sights.h"
#include "view/make_cross_hair_red.h"
#include "view/radial_slider_zoom.h"
#include "view/scope_overlay.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

Image& build_crosshair(engine::World& w, GameObject& canvas) {
  GameObject& root = ui::node(w, "Crosshair", canvas, {0.5f, 0.5f}, {0, 0}, {56, 56});
  auto& image = root.add<Image>();
  image.sprite = ui::Art::get().cross;
  image.raycast_target = false;  // taps in the middle of the screen still turn the view
  return image;
}

// The scope dial on the right edge: a dim ring, the filled arc and the knob it turns.
radial_slider_zoom& build_zoom_dial(engine::World& w, GameObject& canvas) {
  const auto& art = ui::Art::get();
  GameObject& back = ui::node(w, "ZoomDial", canvas, {1, 1}, {-105, -135}, {150, 150});
  // A dark face under the ring keeps the caption readable over a pale sky.
  auto& face = back.add<Image>();
  face.sprite = art.disc;
  face.color = Color(0.06f, 0.08f, 0.1f, 0.6f);
  GameObject& ring_object = ui::node(w, "Ring", back, {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& ring = ring_object.add<Image>();
  ring.sprite = art.ring;
  ring.color = Color(1, 1, 1, 0.35f);
  ring.raycast_target = false;
  GameObject& bar = ui::node(w, "Bar", back, {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& fill = bar.add<Image>();
  fill.sprite = art.ring;
  fill.color = ui::kAccent;
  fill.type = ImageType::Filled;
  fill.fill_method = FillMethod::Radial360;
  fill.fill_origin = static_cast<int>(FillOrigin::Top);
  fill.set_fill_amount(0);
  fill.raycast_target = false;
  GameObject& knob_pivot = ui::node(w, "Knob", back, {0.5f, 0.5f}, {0, 0}, {150, 150});
  GameObject& knob = ui::node(w, "KnobDot", knob_pivot, {0.5f, 1}, {0, -8}, {26, 26});
  auto& knob_image = knob.add<Image>();
  knob_image.sprite = art.disc;
  knob_image.raycast_target = false;
  ui::label(w, "Caption", back, {0.5f, 0.5f}, {0, 0}, {120, 30}, "ZOOM", 20, TextAnchor::MiddleCenter, ui::kText,
            true);
  auto& dial = back.add<radial_slider_zoom>();
  dial._bar = fill;
  dial.button = knob_pivot.get<RectTransform>();
  return dial;
}

}  // namespace

PlayerView build_player_view(engine::World& world, GameObject& canvas, const fps::PlayerRigOptions& options) {
  PlayerView v;
  v.rig = fps::build_player_rig(world, options);

  auto& cam = v.rig.main_camera->add<CameraControl>();
  cam.playerObj = v.rig.body;
  cam.offset = {0.45f, 0.6f};  // third person: over the right shoulder, a little above the head
  cam.clipMask = fps::kCameraClipMask;
  v.camera_control = &cam;

  // Under the controls, so they stay visible and usable while looking through a scope.
  ScopeOverlay& scope = ScopeOverlay::build(world, canvas);
  scope.sights = *v.rig.sights;
  v.touch = build_touch_controls(world, canvas);
  v.zoom_dial = &build_zoom_dial(world, canvas);
  v.crosshair_image = &build_crosshair(world, canvas);
  auto& cross = v.rig.body->add<MakeCrossHairRed>();
  cross._CrossHairImage = *v.crosshair_image;
  v.crosshair = &cross;
  v.rig.avatar->crosshair = v.crosshair_image->game_object();
  auto& over_sights = v.crosshair_image->game_object().add<CrosshairOverSights>();
  over_sights.avatar = *v.rig.avatar;
  over_sights.image = *v.crosshair_image;

  auto& weapon_controls = v.touch.root->add<WeaponControls>();
  weapon_controls.rack = *v.rig.rack;
  weapon_controls.scope_button = v.touch.zoom;
  weapon_controls.reload_button = v.touch.reload;
  weapon_controls.zoom_dial = v.zoom_dial->game_object();
  return v;
}

}  // namespace scenes
