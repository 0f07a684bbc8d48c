/*
 * Builds three sets of HUD objects under the player's canvas and wires them to the components that
 * drive them at run time. Markers and damage arcs are made up front as inactive pools and handed
 * to their component, which holds the sprites or camera it needs. The prompts have no component
 * here; the caller gets pointers to show and hide them.
 */
#include "scenes/mission1/mission_guides.h"

#include <string>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "hud/navigation_markers.h"
#include "scenes/mission1/marker_art.h"
#include "scenes/ui_kit.h"
#include "view/damage_direction.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr int kNavigationOrder = 3;  // over the player's canvas, under its buttons (5)
constexpr float kMarkerSize = 60;
constexpr int kDamageArcs = 4;
// The arc sprite's outer edge lies at 0.49 of its width, so at this size it curves about 147 units
// from the centre.
constexpr float kDamageRing = 300;

// A dark pill with a line of text, the orange rim marking it as a prompt.
GameObject& prompt(engine::World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* words) {
  const auto& art = ui::Art::get();
  GameObject& o = ui::node(w, name, parent, anchor, pos, size);
  ui::panel_image(o, art.pill, Color(0.06f, 0.08f, 0.1f, 0.88f), 24).raycast_target = false;
  GameObject& rim = ui::node(w, "Rim", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rim.get<RectTransform>()->stretch();
  ui::panel_image(rim, art.pill, Color(ui::kAccent.r, ui::kAccent.g, ui::kAccent.b, 0.35f), 24).raycast_target = false;
  GameObject& face = ui::node(w, "Face", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The rim fills the whole pill and this opaque face is inset by 3 on each side, so just a thin
  // accent border stays visible. The face has to be added after the rim to cover it.
  face.get<RectTransform>()->stretch(3, 3, 3, 3);
  ui::panel_image(face, art.pill, Color(0.06f, 0.08f, 0.1f, 1), 22).raycast_target = false;
  auto& text = ui::label(w, "Text", o, {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y - 8}, words, 20,
                         TextAnchor::MiddleCenter, ui::kText, true);
  text.wrap = true;
  return o;
}

}  // namespace

NavigationMarkers& build_navigation_canvas(engine::World& w, GameObject& player_canvas, GameObject& main_camera) {
  const MarkerArt& art = MarkerArt::get();
  GameObject& root = w.create_object("HudNavigationCanvas", &player_canvas);
  root.add<engine::ui::Canvas>().sort_order = kNavigationOrder;
  auto& area = root.add<RectTransform>();
  area.stretch();
  auto& markers = root.add<NavigationMarkers>();
  // Without a Camera component on the given object, the markers' camera is left unset.
  if (auto* cam = main_camera.get<engine::render::Camera>()) markers.camera = *cam;
  markers.area = area;
  markers.in_view_sprite = art.in_view;
  markers.edge_sprite = art.edge;
  for (int i = 0; i < kNavigationMarkerCount; ++i) {
    // Anchored to the area's bottom left corner, so a marker's position counts from there.
    GameObject& m = ui::node(w, "Marker" + std::to_string(i), root, {0, 0}, {0, 0}, {kMarkerSize, kMarkerSize});
    auto& image = m.add<Image>();
    image.sprite = art.in_view;
    image.raycast_target = false;  // the view still turns under a marker
    m.set_active(false);
    markers.markers.emplace_back(m);
  }
  root.set_active(false);
  return markers;
}

TutorialPrompts build_tutorial_prompts(engine::World& w, GameObject& player_canvas) {
  TutorialPrompts out;
  GameObject& root = ui::node(w, "TutorialPrompts", player_canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.get<RectTransform>()->stretch();
  // The mission scene reaches the shared root through this prompt's parent to attach the
  // first-level logic, so the prompt must stay a direct child of it.
  out.main = &prompt(w, root, "TutorialMian", {0.5f, 1}, {0, -128}, {660, 84},
                     "Left stick to move, drag to look, FIRE to shoot. Tap SWAP to change weapon.");
  out.zoom = &prompt(w, root, "ZoomTut", {0.5f, 0.5f}, {-170, -150}, {320, 76},
                     "Hold SCOPE (right) to aim down the sights");
  // Placed from the bottom right corner, 640 to the left and 540 up.
  out.knife = &prompt(w, root, "KillWithKnifeTut", {1, 0}, {-640, 540}, {340, 76},
                      "Close in? Take the knife (X) for a silent kill");
  out.knife->set_active(false);
  return out;
}

DamageDirection& build_damage_indicator(engine::World& w, GameObject& player_canvas, GameObject& main_camera) {
  // The root stays active while its arcs are hidden: the mission scene passes a hit on only if
  // this object is active in the hierarchy.
  GameObject& root = ui::node(w, "DamageDirection", player_canvas, {0.5f, 0.5f}, {0, 0}, {kDamageRing, kDamageRing});
  auto& indicator = root.add<DamageDirection>();
  indicator.view = main_camera;
  for (int i = 0; i < kDamageArcs; ++i) {
    // Each arc is as large as the ring and shares its centre, so turning one about its middle
    // carries the wedge round the ring without moving it.
    GameObject& arc = ui::node(w, "Arc" + std::to_string(i), root, {0.5f, 0.5f}, {0, 0}, {kDamageRing, kDamageRing});
    auto& image = arc.add<Image>();
    image.sprite = MarkerArt::get().damage_arc;
    image.raycast_target = false;
    arc.set_active(false);
    indicator.arcs.emplace_back(arc);
  }
  return indicator;
}

}  // namespace scenes::mission1
