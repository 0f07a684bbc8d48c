/*
 * Lays a demo interface over the lit test world: a zoom slider with a dial, a fire button with a
 * counter, a scrolling loadout list, a stick and a jump button. The panel builders create the
 * widgets and give the controller references to the readouts it must change. From then on the
 * slider and the fire button push their changes to the controller through listeners, while the
 * stick is polled in update. The controller must exist before the panels are built, because they
 * fill in its references and the listeners hold on to it.
 */
#include "scenes/ui_demo.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/render/demo_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_textures.h"
#include "engine/world.h"
#include "scenes/ui_kit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using namespace engine::ui;

using scenes::ui::Art;
using scenes::ui::kAccent;
using scenes::ui::kMuted;
using scenes::ui::kPanel;
using scenes::ui::kText;
using scenes::ui::kTrack;
using scenes::ui::label;
using scenes::ui::node;
using scenes::ui::panel_image;

// Keeps the readouts in step with the controls.
class UiDemoController : public engine::Behaviour {
 public:
  // Filled in by the panel builders after the controller is created. Until then they are empty,
  // which is why the methods below test them before use.
  engine::Ref<Image> dial;
  engine::Ref<Text> dial_text;
  engine::Ref<Text> zoom_text;
  engine::Ref<Text> clicks_text;
  engine::Ref<Text> stick_text;
  int clicks = 0;

  // Takes a zoom from 0 to 100 and drives three readouts from it, so they cannot drift apart. The
  // dial uses the exact value and the texts the rounded one: 39.6 fills 0.396 of the ring and
  // shows "40" and "40%".
  void show_zoom(float v) {
    if (Image* d = dial.get()) d->set_fill_amount(v / 100.0f);
    int percent = static_cast<int>(std::lround(v));
    if (Text* t = dial_text.get()) t->set_text(std::to_string(percent));
    if (Text* t = zoom_text.get()) t->set_text(std::to_string(percent) + "%");
  }
  void count_click() {
    // Counted before the text is looked up, so the total stays right even without a label to show
    // it.
    ++clicks;
    if (Text* t = clicks_text.get()) t->set_text("Shots fired: " + std::to_string(clicks));
  }
  void update() override {
    auto* stick = stick_.get();
    // Both are set by build_touch_controls; without either there is nothing to read or nowhere to
    // show it.
    if (!stick || !stick_text) return;
    Vec2 v = stick->value();
    // Only rebuild the text when the shown value changes.
    int x = static_cast<int>(std::lround(v.x * 100)), y = static_cast<int>(std::lround(v.y * 100));
    // The comparison uses rounded hundredths, so a move from 0.501 to 0.504 leaves both at 50 and
    // the text alone.
    if (x == shown_x_ && y == shown_y_) return;
    shown_x_ = x;
    shown_y_ = y;
    stick_text->set_text("Move  " + std::to_string(x) + " / " + std::to_string(y));
  }
  void set_stick(OnScreenJoystick& s) { stick_ = engine::Ref<OnScreenJoystick>(s); }

  // Publishes the click count under its name; the references and the last shown stick position are
  // left out.
  static void reflect(engine::Reflect<UiDemoController>& r) {
    r.name("UiDemoController");
    r.field("clicks", &UiDemoController::clicks);
  }

 private:
  engine::Ref<OnScreenJoystick> stick_;
  // Start values that a normal stick reading does not give, as 1000 would mean a deflection of 10.
  // The first update with a stick therefore writes the text even when the stick is at rest.
  int shown_x_ = 1000, shown_y_ = 1000;
};

void build_controls_panel(World& w, GameObject& canvas, const Art& art, UiDemoController& ctl) {
  // Anchor and pivot are both at the middle of the left side, so 40 is the gap between the canvas
  // edge and the panel's own left edge, whatever the canvas width.
  GameObject& panel = node(w, "ControlPanel", canvas, {0, 0.5f}, {40, 30}, {540, 400}, {0, 0.5f});
  panel_image(panel, art.rounded, kPanel, 16);
  label(w, "Title", panel, {0, 1}, {270, -36}, {480, 40}, "Weapon systems", 26, TextAnchor::MiddleLeft, kText, true);
  GameObject& rule = node(w, "Rule", panel, {0.5f, 1}, {0, -64}, {480, 2});
  rule.add<Image>().color = Color(1, 1, 1, 0.12f);

  // Zoom slider with its readout.
  label(w, "ZoomLabel", panel, {0, 1}, {150, -98}, {240, 28}, "Scope zoom", 18, TextAnchor::MiddleLeft, kMuted);
  Text& zoom_text = label(w, "ZoomValue", panel, {0, 1}, {280, -98}, {80, 28}, "40%", 18, TextAnchor::MiddleRight);
  GameObject& slider_object = node(w, "ZoomSlider", panel, {0, 1}, {170, -136}, {280, 32});
  auto& slider = slider_object.add<Slider>();
  GameObject& track = node(w, "Track", slider_object, {0.5f, 0.5f}, {0, 0}, {0, 10});
  // node() places with a single anchor point, so the anchors are spread afterwards. With them at
  // the parent's left and right edges, the width of 0 means no difference from the slider's width,
  // while the height stays 10.
  track.get<RectTransform>()->anchor_min = Vec2(0, 0.5f);
  track.get<RectTransform>()->anchor_max = Vec2(1, 0.5f);
  panel_image(track, art.pill, kTrack, 16);
  GameObject& fill_area = node(w, "FillArea", slider_object, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Insets of 11 below and above leave 32 - 22 = 10 units of the slider's height, so the fill is
  // as thick as the track.
  fill_area.get<RectTransform>()->stretch(0, 11, 0, 11);
  GameObject& fill = node(w, "Fill", fill_area, {0, 0}, {0, 0}, {0, 0});
  panel_image(fill, art.pill, kAccent, 16);
  GameObject& handle_area = node(w, "HandleArea", slider_object, {0.5f, 0.5f}, {0, 0}, {0, 0});
  handle_area.get<RectTransform>()->stretch();
  GameObject& handle = node(w, "Handle", handle_area, {0, 0}, {0, 0}, {32, 0});
  handle.add<Image>().sprite = art.disc;
  // The slider moves these two rectangles itself, each within its own area object, so they must
  // stay children of FillArea and HandleArea.
  slider.fill_rect = fill.get<RectTransform>();
  slider.handle_rect = handle.get<RectTransform>();
  slider.min_value = 0;
  slider.max_value = 100;
  // Set after the range it belongs to, and without notifying: the listener is not attached yet,
  // and show_zoom is called directly further down to bring the readouts into step.
  slider.set_value_without_notify(40);

  // The dial: a radial fill over a dim ring, following the slider.
  GameObject& dial_back = node(w, "DialBack", panel, {1, 1}, {-110, -170}, {170, 170});
  auto& back = dial_back.add<Image>();
  back.sprite = art.ring;
  back.color = kTrack;
  GameObject& dial = node(w, "Dial", dial_back, {0.5f, 0.5f}, {0, 0}, {170, 170});
  auto& dial_image = dial.add<Image>();
  dial_image.sprite = art.ring;
  dial_image.color = kAccent;
  dial_image.type = ImageType::Filled;
  dial_image.fill_method = FillMethod::Radial360;
  // The origin is a plain integer because its meaning depends on the fill method; with Radial360
  // it is read as a FillOrigin.
  dial_image.fill_origin = static_cast<int>(FillOrigin::Top);
  dial_image.raycast_target = false;
  Text& dial_text = label(w, "DialValue", dial_back, {0.5f, 0.5f}, {0, 6}, {120, 50}, "40", 40,
                          TextAnchor::MiddleCenter, kText, true);
  label(w, "DialCaption", dial_back, {0.5f, 0.5f}, {0, -30}, {120, 24}, "ZOOM", 14, TextAnchor::MiddleCenter, kMuted);

  // The fire button and its counter.
  GameObject& fire = node(w, "FireButton", panel, {0, 0}, {150, 80}, {240, 96});
  panel_image(fire, art.rounded, kAccent, 16);
  auto& button = fire.add<Button>();
  button.pressed_color = Color(0.55f, 0.55f, 0.55f, 1);
  button.highlighted_color = Color(1, 0.92f, 0.85f, 1);
  label(w, "Label", fire, {0.5f, 0.5f}, {0, 0}, {220, 60}, "FIRE", 34, TextAnchor::MiddleCenter,
        Color(0.1f, 0.07f, 0.04f, 1), true);
  Text& clicks = label(w, "ShotsText", panel, {0, 0}, {400, 80}, {220, 40}, "Shots fired: 0", 20,
                       TextAnchor::MiddleLeft, kText);

  ctl.dial = dial_image;
  ctl.dial_text = dial_text;
  ctl.zoom_text = zoom_text;
  ctl.clicks_text = clicks;
  // Needs the references assigned just above. Reading the slider, not repeating the 40, keeps the
  // dial and both texts right if the starting value is changed: 40 gives a fill of 0.4.
  ctl.show_zoom(slider.value());
  // The listeners capture a copy of this reference and not ctl itself, which is a reference to an
  // object the world may destroy. Each call looks the controller up again and does nothing if it
  // has gone.
  engine::Ref<UiDemoController> ref(ctl);
  slider.on_value_changed().add_listener([ref](float v) {
    if (auto* c = ref.get()) c->show_zoom(v);
  });
  button.on_click().add_listener([ref] {
    if (auto* c = ref.get()) c->count_click();
  });
}

void build_loadout_panel(World& w, GameObject& canvas, const Art& art) {
  GameObject& panel = node(w, "LoadoutPanel", canvas, {1, 0.5f}, {-40, 30}, {380, 460}, {1, 0.5f});
  panel_image(panel, art.rounded, kPanel, 16);
  label(w, "Title", panel, {0, 1}, {190, -36}, {330, 40}, "Loadout", 26, TextAnchor::MiddleLeft, kText, true);
  GameObject& view = node(w, "Viewport", panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The larger inset of 70 is at the top and keeps the rows clear of the title, which reaches down
  // to 56.
  view.get<RectTransform>()->stretch(16, 16, 16, 70);
  view.add<RectMask>();
  auto& hit_area = view.add<Image>();  // catches drags between the rows
  hit_area.color = Color::clear();
  auto& scroll = view.add<ScrollRect>();
  scroll.horizontal = false;

  const char* names[] = {"M4 Carbine", "AK-47", "MP5", "Dragunov SVD", "Remington 870", "Desert Eagle",
                         "UMP-45", "M249 SAW", "Barrett M82", "FAMAS", "G36C", "Glock 17"};
  // Matched to the names by index, and the row count comes from the names alone, so both lists
  // must keep the same length and order.
  const char* stats[] = {"Rifle · 30 rounds", "Rifle · 30 rounds", "SMG · 30 rounds", "Sniper · 10 rounds",
                         "Shotgun · 8 shells", "Pistol · 7 rounds", "SMG · 25 rounds", "LMG · 100 rounds",
                         "Sniper · 10 rounds", "Rifle · 25 rounds", "Rifle · 30 rounds", "Pistol · 17 rounds"};
  const float row_h = 62, gap = 8;
  const int n = static_cast<int>(std::size(names));
  // Twelve rows of 62 with a gap of 8 between them: 12 * 70 - 8 = 832, the last gap being taken
  // off. The viewport is 460 - 16 - 70 = 374 high, so there is something to scroll. The pivot at
  // the top makes the list start at its first row.
  GameObject& content = node(w, "Content", view, {0.5f, 1}, {0, 0}, {0, n * (row_h + gap) - gap}, {0.5f, 1});
  content.get<RectTransform>()->anchor_min = Vec2(0, 1);
  content.get<RectTransform>()->anchor_max = Vec2(1, 1);
  scroll.content = content.get<RectTransform>();
  for (int i = 0; i < n; ++i) {
    // Rows hang from the content's top edge, one every 70 units. The last, at i = 11, starts at
    // -770 and ends at -832, exactly the content's height.
    GameObject& row = node(w, "Item" + std::to_string(i + 1), content, {0.5f, 1}, {0, -i * (row_h + gap)}, {0, row_h},
                           {0.5f, 1});
    row.get<RectTransform>()->anchor_min = Vec2(0, 1);
    row.get<RectTransform>()->anchor_max = Vec2(1, 1);
    panel_image(row, art.rounded, i == 0 ? Color(0.96f, 0.58f, 0.13f, 0.28f) : Color(1, 1, 1, 0.07f), 16);
    row.add<Button>();
    GameObject& badge = node(w, "Badge", row, {0, 0.5f}, {34, 0}, {40, 40});
    panel_image(badge, art.rounded, i == 0 ? kAccent : Color(1, 1, 1, 0.16f), 12);
    label(w, "Number", badge, {0.5f, 0.5f}, {0, 0}, {40, 40}, std::to_string(i + 1), 18, TextAnchor::MiddleCenter,
          i == 0 ? Color(0.1f, 0.07f, 0.04f, 1) : kText, true);
    label(w, "Name", row, {0, 0.5f}, {205, 10}, {250, 26}, names[i], 20, TextAnchor::MiddleLeft, kText, true);
    label(w, "Stats", row, {0, 0.5f}, {205, -14}, {250, 22}, stats[i], 14, TextAnchor::MiddleLeft, kMuted);
  }
}

// Builds the stick and the jump button straight on the canvas, and completes the controller by
// giving it the stick and its text, the two things update waits for.
void build_touch_controls(World& w, GameObject& canvas, const Art& art, UiDemoController& ctl) {
  GameObject& stick = node(w, "JoyStick", canvas, {0, 0}, {140, 120}, {190, 190});
  auto& base = stick.add<Image>();
  base.sprite = art.ring;
  base.color = Color(1, 1, 1, 0.35f);
  GameObject& knob = node(w, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {84, 84});
  auto& knob_image = knob.add<Image>();
  knob_image.sprite = art.disc;
  knob_image.color = Color(1, 1, 1, 0.75f);
  // Lets a press on the knob reach the base below, which carries the joystick component.
  knob_image.raycast_target = false;
  auto& joystick = stick.add<OnScreenJoystick>();
  joystick.knob = knob.get<RectTransform>();
  joystick.movement_range = 60;
  ctl.set_stick(joystick);
  ctl.stick_text = label(w, "StickText", canvas, {0, 0}, {330, 40}, {220, 30}, "Move  0 / 0", 16,
                         TextAnchor::MiddleLeft, kMuted);

  GameObject& jump = node(w, "JumpButton", canvas, {1, 0}, {-130, 110}, {130, 130});
  auto& jump_image = jump.add<Image>();
  jump_image.sprite = art.disc;
  jump_image.color = Color(1, 1, 1, 0.22f);
  jump.add<OnScreenButton>().button_name = "Jump";
  label(w, "Label", jump, {0.5f, 0.5f}, {0, 0}, {120, 40}, "JUMP", 22, TextAnchor::MiddleCenter, kText, true);
}

}  // namespace

// Builds the world first, then the interface from the root down. The canvas is a child of the
// controller's object, so the whole interface hangs from one root.
void build_ui_demo(World& world, int box_count) {
  engine::render::build_demo_world(world, box_count);
  (void)world.service<EventSystem>();
  const Art& art = Art::get();

  GameObject& root = world.create_object("UiDemo");
  auto& ctl = root.add<UiDemoController>();
  GameObject& canvas_object = world.create_object("Canvas", &root);
  canvas_object.add<Canvas>();

  GameObject& top = node(world, "TopBar", canvas_object, {0.5f, 1}, {0, -44}, {640, 56});
  panel_image(top, art.rounded, kPanel, 16);
  label(world, "Title", top, {0.5f, 0.5f}, {0, 0}, {600, 40}, "RAVELIN STRIKE  ·  interface demo", 24,
        TextAnchor::MiddleCenter, kText, true);

  build_controls_panel(world, canvas_object, art, ctl);
  build_loadout_panel(world, canvas_object, art);
  build_touch_controls(world, canvas_object, art, ctl);
  label(world, "Hint", canvas_object, {0.5f, 0}, {0, 26}, {700, 24},
        "Drag the stick  ·  press FIRE  ·  scroll the loadout  ·  ` opens the console", 15, TextAnchor::MiddleCenter,
        kMuted);
}
