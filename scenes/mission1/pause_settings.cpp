/*
 * Builds the settings card inside the pause panel and connects its controls to the player and the
 * announcer. slider_row makes the parts common to both sliders, and build_pause_settings adds to
 * each the component that applies its value. The subtitles switch is put together by hand from a
 * button, a knob and a state label. The returned pointers are plain views of objects that the
 * world created.
 */
#include "scenes/mission1/pause_settings.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "fps/player/look_input.h"
#include "fps/player/player_mover.h"
#include "hud/in_game_gui.h"
#include "hud/interactive_sound_player.h"
#include "hud/subtitles_switch.h"
#include "scenes/ui_kit.h"
#include "view/player_speed_slider.h"
#include "view/sensitivity_value.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr float kPauseCardShift = -290;  // the pause card (640 wide) moves left
constexpr Vec2 kCardSize{520, 500};
// With a pause card of 640 centred at 0, the shift leaves it spanning -610 to 30; this card spans
// 70 to 590, a gap of 40.
constexpr float kCardX = 330;

// A captioned slider 0..1 with a pill track, an orange fill and a round handle.
engine::ui::Slider& slider_row(engine::World& w, GameObject& card, const char* name, const char* caption,
                               const char* low, const char* high, float y) {
  const auto& art = ui::Art::get();
  ui::label(w, std::string(name) + "Caption", card, {0.5f, 1}, {0, y}, {440, 30}, caption, 20, TextAnchor::MiddleLeft,
            ui::kMuted, true);
  GameObject& o = ui::node(w, name, card, {0.5f, 1}, {0, y - 50}, {440, 48});
  // The whole row takes the finger: an invisible image under the track.
  o.add<engine::ui::Image>().color = Color(1, 1, 1, 0);
  auto& slider = o.add<engine::ui::Slider>();
  GameObject& track = ui::node(w, "Track", o, {0.5f, 0.5f}, {0, 0}, {0, 12});
  // Anchored to both ends of the row, the track's zero width comes to mean the full width of the
  // row.
  track.get<RectTransform>()->anchor_min = Vec2(0, 0.5f);
  track.get<RectTransform>()->anchor_max = Vec2(1, 0.5f);
  // The drawn parts ignore the pointer, so touches land on the row's own image, on the object that
  // holds the slider.
  ui::panel_image(track, art.pill, ui::kTrack, 16).raycast_target = false;
  GameObject& fill_area = ui::node(w, "FillArea", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Insets of 18 above and below leave 48 - 36 = 12, the height of the track.
  fill_area.get<RectTransform>()->stretch(0, 18, 0, 18);
  GameObject& fill = ui::node(w, "Fill", fill_area, {0, 0}, {0, 0}, {0, 0});
  ui::panel_image(fill, art.pill, ui::kAccent, 16).raycast_target = false;
  GameObject& handle_area = ui::node(w, "HandleArea", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
  handle_area.get<RectTransform>()->stretch();
  GameObject& handle = ui::node(w, "Handle", handle_area, {0, 0}, {0, 0}, {40, 0});
  auto& knob = handle.add<engine::ui::Image>();
  knob.sprite = art.disc;
  knob.raycast_target = false;
  // Fill and handle were made without a place of their own; the slider receives their rects to
  // drive them.
  slider.fill_rect = fill.get<RectTransform>();
  slider.handle_rect = handle.get<RectTransform>();
  ui::label(w, std::string(name) + "Low", card, {0.5f, 1}, {-160, y - 88}, {120, 22}, low, 15, TextAnchor::MiddleLeft,
            ui::kMuted);
  ui::label(w, std::string(name) + "High", card, {0.5f, 1}, {160, y - 88}, {120, 22}, high, 15,
            TextAnchor::MiddleRight, ui::kMuted);
  return slider;
}

}  // namespace

PauseSettings build_pause_settings(engine::World& w, InGameGUI& gui, fps::LookInput* look, fps::PlayerMover* walker,
                                   interactive_sound_player* announcer) {
  PauseSettings out;
  GameObject* panel = gui.pause_panel.get();
  // Without a pause panel nothing is built and every returned pointer is null, so callers have to
  // check.
  if (!panel) return out;
  if (GameObject* pause_card = panel->find_child("Card"))
    if (auto* rect = pause_card->get<RectTransform>()) rect->anchored_position.x += kPauseCardShift;

  const auto& art = ui::Art::get();
  GameObject& card = ui::node(w, "SettingsCard", *panel, {0.5f, 0.5f}, {kCardX, 0}, kCardSize);
  ui::panel_image(card, art.rounded, Color(0.07f, 0.09f, 0.12f, 0.95f), 16);
  GameObject& stripe = ui::node(w, "Stripe", card, {0.5f, 1}, {0, -10}, {kCardSize.x - 64, 6}, {0.5f, 1});
  ui::panel_image(stripe, art.pill, ui::kAccent, 4).raycast_target = false;
  ui::label(w, "Title", card, {0.5f, 1}, {0, -60}, {460, 50}, "SETTINGS", 36, TextAnchor::MiddleCenter, ui::kText,
            true);
  out.card = &card;

  engine::ui::Slider& sensitivity = slider_row(w, card, "sensitivity_value", "LOOK SENSITIVITY", "SLOW", "FAST", -116);
  // The component goes on the slider's own object, so one lookup by name finds both.
  auto& sen = sensitivity.game_object().add<sensitivity_value>();
  sen.sen_slider = sensitivity;
  // The look input, the walker and the announcer may each be null: the control is still built,
  // with that link left unset.
  if (look) sen.look = *look;
  out.sensitivity = &sensitivity.game_object();

  engine::ui::Slider& speed = slider_row(w, card, "player_speed_slider", "MOVE SPEED", "WALK", "RUN", -240);
  auto& speed_slider = speed.game_object().add<PlayerSpeedSlider>();
  speed_slider.sen_slider = speed;
  if (walker) speed_slider.PlayerWalker = *walker;
  out.speed = &speed.game_object();

  // The subtitles switch: caption left, a pill switch with its state right.
  const float y = -400;
  ui::label(w, "SubtitlesCaption", card, {0.5f, 1}, {-60, y}, {320, 40}, "SUBTITLES", 20, TextAnchor::MiddleLeft,
            ui::kMuted, true);
  GameObject& toggle = ui::node(w, "SubtitlesSwitch", card, {0.5f, 1}, {170, y}, {96, 48});
  auto& track = ui::panel_image(toggle, art.pill, ui::kAccent, 16);
  auto& button = toggle.add<engine::ui::Button>();
  button.target_graphic = track;
  // The switch is drawn in its on state: knob to the right, accent track, "ON". At 22 the knob's
  // edge reaches 42 of the half width of 48, a margin of 6.
  GameObject& knob = ui::node(w, "Knob", toggle, {0.5f, 0.5f}, {22, 0}, {40, 40});
  auto& knob_image = knob.add<engine::ui::Image>();
  knob_image.sprite = art.disc;
  knob_image.raycast_target = false;
  auto& state = ui::label(w, "State", card, {0.5f, 1}, {50, y}, {80, 40}, "ON", 20, TextAnchor::MiddleRight, ui::kText,
                          true);
  auto& sw = toggle.add<SubtitlesSwitch>();
  if (announcer) sw.announcer = *announcer;
  // The switch needs the track, knob and label, since its state shows in all three.
  sw.track = track;
  sw.knob = knob.get<RectTransform>();
  sw.state_text = state;
  sw.on_color = ui::kAccent;
  // The listener holds a Ref instead of a raw pointer, so a click after the switch component has
  // gone does nothing.
  button.on_click().add_listener([s = engine::Ref<SubtitlesSwitch>(sw)] {
    if (SubtitlesSwitch* p = s.get()) p->toggle();
  });
  out.subtitles = &toggle;
  return out;
}

}  // namespace scenes::mission1
