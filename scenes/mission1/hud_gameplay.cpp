/*
 * Builds the mission's screen furniture in code: the blood overlay, the gameplay HUD, the loadout
 * chooser and the loading panel. Small helpers make the repeated parts (icons, bars, left-aligned
 * figures, round buttons), and the builders place them at fixed offsets and hook them together. A
 * builder creates its objects, hands them to the components that will drive them, such as
 * InGameGUI, PlayerStatusFeed and LodoutHandler, and returns what the caller needs. Nothing here
 * runs per frame: after building, control passes through button listeners and those components.
 * Panels meant for later are built switched off and wait for whoever shows them.
 */
#include "scenes/mission1/hud_gameplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "hud/clip_size_manager.h"
#include "hud/fired_bullet_anim.h"
#include "hud/in_game_gui.h"
#include "frontend/loading_text.h"
#include "frontend/localization.h"
#include "hud/lodout_handler.h"
#include "hud/pop_in.h"
#include "hud/loadout_countdown.h"
#include "hud/player_status_feed.h"
#include "hud/radar_handler.h"
#include "hud/radar_scope.h"
#include "mission/game_starter.h"
#include "scenes/mission1/hud_art.h"
#include "scenes/ui_kit.h"
#include "view/blood_pictures.h"
#include "view/health_bar_controller.h"
#include "view/pain_fade.h"

namespace scenes::mission1 {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {

// For text and glyphs laid on the orange accent: the consumables' counts and the head-shot popup.
const Color kDarkText{0.09f, 0.07f, 0.05f, 1};
const Color kHealth{0.33f, 0.86f, 0.45f, 1};
const Color kMedicRed{0.93f, 0.27f, 0.24f, 1};
const Color kTeam{0.36f, 0.55f, 0.9f, 1};

// The row's width, the loop that fills it and the casing's position all derive from this at 10
// units a round, so 30 rounds take 300 units. A larger count needs a wider ammo panel, because the
// figure starts right after the casing.
constexpr int kBulletIcons = 30;  // the row shows up to this many rounds; the figure shows all
// The size of the dot pool handed to the radar scope; the dots are made once, hidden, and reused.
constexpr int kRadarDots = 16;
constexpr float kRadarSize = 140;

// Anchors and pivots are fractions with y up, so {0, 1} is the top-left corner and offsets that
// hang from the top are negative in y.
const Vec2 kTopLeft{0, 1};
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kLeftMiddle{0, 0.5f};

// Icons are pictures only: they never take a tap, so one laid over a button leaves the press to
// the button's own face. With a pivot other than the centre, pos places that point of the icon
// instead of its middle.
Image& icon(World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const engine::SpritePtr& sprite, Color tint, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = ui::node(w, name, parent, anchor, pos, size, pivot);
  auto& image = o.add<Image>();
  image.sprite = sprite;
  image.color = tint;
  image.raycast_target = false;
  return image;
}

// A thin bar with round ends: the pill's borders scaled to half the bar's height on both
// axes (sliced borders would otherwise shrink only across the bar and squash the ends).
Image& round_bar(GameObject& o, Color c, float height) {
  Image& image = ui::panel_image(o, ui::Art::get().pill, c, 16);
  // The multiplier grows as the bar gets thinner: a height of 16 gives 2, 10 gives 3.2 and 8 gives
  // 4. The floor of 1 keeps a zero height from dividing by zero.
  image.pixels_per_unit_multiplier = 32.0f / std::max(height, 1.0f);
  image.raycast_target = false;
  return image;
}

// A bar that fills from the left, square-ended so the fill reads exactly.
Image& fill_bar(GameObject& o, Color c) {
  // Progress is set through the image's fill amount while the node keeps its full size, unlike
  // round_bar, whose length is the width of its node.
  auto& image = o.add<Image>();
  image.color = c;
  image.type = engine::ui::ImageType::Filled;
  image.fill_method = engine::ui::FillMethod::Horizontal;
  image.raycast_target = false;
  return image;
}

// Anchor and pivot are both the left middle, so pos is the text's left edge measured from the
// parent's left edge, and y is an offset from the parent's middle line. With wrapping off, a
// longer figure stays on one line.
Text& left_text(World& w, const char* name, GameObject& parent, Vec2 pos, Vec2 size, const std::string& content,
                int font_size, Color c = ui::kText) {
  GameObject& o = ui::node(w, name, parent, kLeftMiddle, pos, size, kLeftMiddle);
  auto& t = o.add<Text>();
  t.set_text(content);
  t.font_size = font_size;
  t.alignment = TextAnchor::MiddleLeft;
  t.color = c;
  t.bold = true;
  t.wrap = false;
  return t;
}

// A round control of the HUD: a dark disc (its pressed tint shows the press), an icon,
// and a caption under it.
struct RoundButton {
  GameObject* object = nullptr;
  Button* button = nullptr;
  Image* face = nullptr;
  // Stays null when the button is made without a glyph.
  Image* glyph = nullptr;
};

// The face is both the visible disc and the button's target graphic, so the pressed tint acts on
// it alone; the rim and the icon let taps through. The default pivot is the top-left corner, so
// pos is that corner unless the caller passes another pivot.
RoundButton round_button(World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, float size,
                         const engine::SpritePtr& glyph, Color glyph_tint, float glyph_size, const char* caption,
                         Vec2 pivot = {0, 1}) {
  const auto& art = ui::Art::get();
  RoundButton out;
  GameObject& o = ui::node(w, name, parent, anchor, pos, {size, size}, pivot);
  auto& face = o.add<Image>();
  face.sprite = art.disc;
  face.color = ui::kPanel;
  auto& button = o.add<Button>();
  button.target_graphic = face;
  button.pressed_color = Color(1.6f, 1.6f, 1.6f, 1);  // lightens the dark disc
  out.object = &o;
  out.button = &button;
  out.face = &face;
  GameObject& rim = ui::node(w, "Rim", o, kCentre, {0, 0}, {size, size});
  auto& ring = rim.add<Image>();
  ring.sprite = art.ring;
  ring.color = Color(1, 1, 1, 0.22f);
  ring.raycast_target = false;
  // A null glyph or an empty caption simply leaves that part out: the auto-shoot switch passes no
  // glyph because its face is the picture, and the pause button passes an empty caption.
  if (glyph) out.glyph = &icon(w, "Icon", o, kCentre, {0, 0}, {glyph_size, glyph_size}, glyph, glyph_tint);
  if (caption && *caption) {
    auto& label = ui::label(w, "Caption", o, {0.5f, 0}, {0, -16}, {size + 40, 24}, caption, 17,
                            TextAnchor::MiddleCenter, ui::kText, true);
    label.wrap = false;
  }
  return out;
}

// The count on a consumable button: an orange badge at its top-right.
Text& count_badge(World& w, GameObject& button) {
  const auto& art = ui::Art::get();
  GameObject& badge = ui::node(w, "Count", button, {1, 1}, {-6, -6}, {40, 40});
  auto& disc = badge.add<Image>();
  disc.sprite = art.disc;
  disc.color = ui::kAccent;
  disc.raycast_target = false;
  auto& t = ui::label(w, "Text", badge, kCentre, {0, 1}, {40, 36}, "0", 24, TextAnchor::MiddleCenter, kDarkText, true);
  t.wrap = false;
  return t;
}

// Joins a button to an InGameGUI operation that takes no arguments. The listener holds its own
// copy of the reference and looks the GUI up at each press, so a press after the GUI is gone does
// nothing instead of calling through a dead pointer.
template <class F>
void on_click(Button& button, const engine::Ref<InGameGUI>& gui, F operation) {
  button.on_click().add_listener([gui, operation] {
    if (InGameGUI* g = gui.get()) (g->*operation)();
  });
}

// Gives a position in HudArt::weapons, so the order here must match the order of the silhouettes
// there. Every kind not named falls to 4, the last entry, which keeps the result inside the
// five-element array even when a new kind is added.
int art_index(fps::GunKind kind) {
  switch (kind) {
    case fps::GunKind::Pistol:
      return 0;
    case fps::GunKind::AssaultRifle:
      return 1;
    case fps::GunKind::Shotgun:
      return 2;
    case fps::GunKind::SniperRifle:
      return 3;
    default:
      return 4;
  }
}

std::string upper(std::string s) {
  // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
  // char can hold for bytes above 127. It works byte by byte, so it is meant for plain ASCII
  // names.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// What a loadout card says about its weapon: weapon number k + 1 is rack slot k.
struct LoadoutWeapon {
  std::string name;
  // Index into HudArt::weapons, 0 to kLoadoutCount - 1.
  int art = 0;
  float damage = 0;  // per trigger pull
  float rate = 0;    // pulls per second
  int clip = 0;
};

// Always returns kLoadoutCount entries, so callers may index by loadout without checking. The
// figures are copied when the panel is built; a later change to a gun does not reach cards already
// made.
std::vector<LoadoutWeapon> loadout_weapons(const fps::WeaponRack* rack) {
  std::vector<LoadoutWeapon> out;
  for (int k = 0; k < kLoadoutCount; ++k) {
    LoadoutWeapon lw;
    if (const fps::GunUnit* gun = rack ? rack->gun(k) : nullptr) {
      lw.name = upper(gun->display_name);
      lw.art = art_index(gun->kind);
      // A gun that fires several projectiles counts them all: 10 damage with 8 projectiles shows
      // as 80. A count of zero or less is treated as one, so the card does not drop to no damage.
      lw.damage = gun->damage * static_cast<float>(std::max(gun->projectile_count, 1));
      // fire_rate is the time between shots, so the rate is its inverse: 0.1 seconds gives 10
      // pulls per second. Zero or less gives a rate of 0 rather than a division by zero.
      lw.rate = gun->fire_rate > 0 ? 1.0f / gun->fire_rate : 0;
      lw.clip = gun->bullets_per_clip;
    } else {
      // With no rack, or an empty slot, the card still gets a name and the silhouette at its own
      // position, and its figures stay at zero. Slot 2 reads WEAPON 3.
      lw.name = "WEAPON " + std::to_string(k + 1);
      lw.art = k;
    }
    out.push_back(std::move(lw));
  }
  return out;
}

// One line of the details: caption, bar and figure. share is the weapon's value against the best
// of the loadouts, and y counts down from the top of the parent.
void stat_row(World& w, GameObject& parent, const char* name, float y, const char* caption, float share,
              const std::string& figure) {
  GameObject& row = ui::node(w, name, parent, {0, 1}, {0, y}, {460, 30}, {0, 1});
  left_text(w, "Caption", row, {0, 0}, {130, 30}, caption, 17, ui::kMuted);
  GameObject& track = ui::node(w, "Track", row, kLeftMiddle, {134, 0}, {220, 10}, kLeftMiddle);
  round_bar(track, ui::kTrack, 10);
  // The fill is sized once, from its left end. A share of 0.5 gives 110 of 220 units; the lower
  // limit of 0.05 gives 11, just over the bar's height of 10, so even a zero keeps its round ends.
  GameObject& fill =
      ui::node(w, "Fill", track, kLeftMiddle, {0, 0}, {220 * std::clamp(share, 0.05f, 1.0f), 10}, kLeftMiddle);
  round_bar(fill, ui::kAccent, 10);
  left_text(w, "Figure", row, {368, 0}, {92, 30}, figure, 20);
}

}  // namespace

std::string level_badge_text(int level, bool team_deathmatch) {
  auto& lang = frontend::Localization::instance();
  // The escaped bytes are a middle dot in UTF-8, so a campaign badge reads like "LEVEL 3  ·
  // CAMPAIGN" once the words have gone through the localisation table.
  return lang.tr("LEVEL") + " " + std::to_string(level) + "  \xC2\xB7  " +
         lang.tr(team_deathmatch ? "TEAM DEATHMATCH" : "CAMPAIGN");
}

// Covers the whole canvas and starts fully transparent; the PainFade on the same object receives
// the full list of pictures. With no pictures the image has a null sprite and the list is empty.
PainFade& build_blood_overlay(World& w, GameObject& player_canvas) {
  GameObject& o = ui::node(w, "BloodOverlay", player_canvas, kCentre, {0, 0}, {0, 0});
  o.get<engine::ui::RectTransform>()->stretch();
  auto& image = o.add<Image>();
  const auto& pictures = blood_pictures();
  image.sprite = pictures.empty() ? nullptr : pictures.front();
  image.color = Color(1, 1, 1, 0);
  image.raycast_target = false;  // the view under it still turns
  auto& fade = o.add<PainFade>();
  fade.BloodImages = pictures;
  return fade;
}

// Fills gui's fields as well as the returned struct, so call it before anything uses those fields.
// options.avatar and options.rack may be null: the avatar references are then left unset and the
// weapon buttons get placeholder names. The left column is stacked by hand: counters end at -84,
// health runs from -94 to -142, the radar from -154 to -294, and the round buttons start at -312,
// so resizing one means moving those below it.
GameplayHud build_gameplay_hud(World& w, GameObject& canvas, InGameGUI& gui, const GameplayHudOptions& options) {
  const auto& kit = ui::Art::get();
  const auto& art = HudArt::get();
  const engine::Ref<InGameGUI> gui_ref(gui);
  GameplayHud out;

  // Kills and deaths, top left. The kill counter serves both the death-count refresh
  // (PlayerDeathsCount) and the kill refresh (enemies_killed_count): one number on screen.
  GameObject& counts = ui::node(w, "CountsPanel", canvas, kTopLeft, {24, -24}, {300, 60}, kTopLeft);
  ui::panel_image(counts, kit.rounded, ui::kPanel, 16).raycast_target = false;
  // In team deathmatch the number must stop where the target begins: 60 + 42 = 102 for kills and
  // 204 + 42 = 246 for deaths. Without a target it can use 80, which still ends before the skull
  // at 160.
  const float number_width = options.team_deathmatch ? 42.0f : 80.0f;
  icon(w, "KillsIcon", counts, kLeftMiddle, {16, 0}, {38, 38}, art.kills, ui::kAccent, kLeftMiddle);
  Text& kills = left_text(w, "KillsText", counts, {60, 0}, {number_width, 44}, "0", 30);
  icon(w, "DeathsIcon", counts, kLeftMiddle, {160, 0}, {36, 36}, art.skull, ui::kText, kLeftMiddle);
  Text& deaths = left_text(w, "DeathsText", counts, {204, 0}, {number_width, 44}, "0", 30);
  if (options.team_deathmatch) {
    // Both sides play to the same number: first to it wins, or loses.
    const std::string target = "/" + std::to_string(options.kills_to_win);
    left_text(w, "KillsTarget", counts, {102, 2}, {44, 30}, target, 18, ui::kMuted);
    left_text(w, "DeathsTarget", counts, {246, 2}, {44, 30}, target, 18, ui::kMuted);
  }
  gui.PlayerDeathsCount = kills;
  gui.enemies_killed_count = kills;
  // The figure beside the skull goes to EnemyDeathCount, while the one beside the kills icon
  // serves PlayerDeathsCount; when following a number, go by the icon rather than the field's
  // name.
  gui.EnemyDeathCount = deaths;

  // Health, under the counters.
  GameObject& vitals = ui::node(w, "VitalsPanel", canvas, kTopLeft, {24, -94}, {300, 48}, kTopLeft);
  ui::panel_image(vitals, kit.rounded, ui::kPanel, 16).raycast_target = false;
  icon(w, "HeartIcon", vitals, kLeftMiddle, {16, 0}, {30, 30}, art.heart, kMedicRed, kLeftMiddle);
  GameObject& track = ui::node(w, "HealthBar", vitals, kLeftMiddle, {56, 0}, {172, 16}, kLeftMiddle);
  round_bar(track, ui::kTrack, 16);
  // The pivot is at the left end, so shortening the fill leaves that end in place on the track.
  GameObject& fill = ui::node(w, "Fill", track, kLeftMiddle, {0, 0}, {172, 16}, kLeftMiddle);
  round_bar(fill, kHealth, 16);
  auto& bar = track.add<health_bar_controller>();
  bar.fg_object = fill;
  out.health_bar = &bar;
  Text& health_figure = left_text(w, "HealthText", vitals, {240, 0}, {56, 36}, "100", 24);

  // The radar: the object the HUD controller finds by tag holds it and switches it on.
  GameObject& holder = ui::node(w, "RadarHolder", canvas, kTopLeft, {24, -154}, {kRadarSize, kRadarSize}, kTopLeft);
  holder.set_tag(kHudCanvasTag);
  GameObject& radar = ui::node(w, "Radar", holder, kCentre, {0, 0}, {kRadarSize, kRadarSize});
  // Only the inner object is switched off; the tagged holder stays active and keeps the
  // RadarHandler that refers to it.
  radar.set_active(false);
  auto& disc = radar.add<Image>();
  disc.sprite = kit.disc;
  disc.color = ui::kPanel;
  disc.raycast_target = false;
  icon(w, "Rim", radar, kCentre, {0, 0}, {kRadarSize, kRadarSize}, kit.ring, Color(1, 1, 1, 0.2f));
  icon(w, "InnerRing", radar, kCentre, {0, 0}, {kRadarSize * 0.5f, kRadarSize * 0.5f}, kit.ring, Color(1, 1, 1, 0.1f));
  GameObject& sweep = icon(w, "Sweep", radar, kCentre, {0, 0}, {kRadarSize - 8, kRadarSize - 8}, art.radar_sweep,
                           Color(0.45f, 0.9f, 0.55f, 0.35f))
                          .game_object();
  auto& scope = radar.add<RadarScope>();
  scope.sweep = sweep;
  // The 8-unit margin leaves room for a dot: centred at 62 and 11 wide, it reaches 67.5, inside
  // the disc's 70.
  scope.radius = kRadarSize * 0.5f - 8;
  if (options.avatar) scope.avatar = *options.avatar;
  // A zero-sized node at the radar's centre, so a dot's position is simply its offset from the
  // middle.
  GameObject& dots = ui::node(w, "Dots", radar, kCentre, {0, 0}, {0, 0});
  for (int i = 0; i < kRadarDots; ++i) {
    Image& dot = icon(w, "Dot", dots, kCentre, {0, 0}, {11, 11}, kit.disc, scope.enemy_color);
    dot.game_object().set_active(false);
    scope.dots.emplace_back(dot.game_object());
  }
  icon(w, "You", radar, kCentre, {0, 0}, {12, 12}, kit.disc, ui::kText);
  holder.add<RadarHandler>().Radar = radar;
  out.radar_holder = &holder;
  out.radar = &scope;

  // The mission at a glance, top centre, and the announcer's line under it.
  GameObject& badge = ui::node(w, "LevelBadge", canvas, {0.5f, 1}, {0, -24},
                               {options.team_deathmatch ? 460.0f : 380.0f, 46}, {0.5f, 1});
  ui::panel_image(badge, kit.pill, ui::kPanel, 16).raycast_target = false;
  ui::label(w, "LevelBadgeText", badge, kCentre, {0, 0}, {440, 38},
            level_badge_text(options.level, options.team_deathmatch), 22, TextAnchor::MiddleCenter, ui::kText, true)
      .wrap = false;
  GameObject& subtitle_box = ui::node(w, "Subtitle", canvas, {0.5f, 1}, {0, -84}, {600, 46}, {0.5f, 1});
  ui::panel_image(subtitle_box, kit.pill, Color(0.02f, 0.03f, 0.05f, 0.72f), 16).raycast_target = false;
  subtitle_box.set_active(false);
  // The text is not under the backdrop, so it keeps its own life while the backdrop follows it.
  Text& subtitle = ui::label(w, "SubtitleText", canvas, {0.5f, 1}, {0, -107}, {576, 40}, "", 24,
                             TextAnchor::MiddleCenter, Color(1.0f, 0.92f, 0.72f, 1), true);
  subtitle.best_fit = true;
  subtitle.max_size = 24;
  subtitle.min_size = 16;
  out.subtitle = &subtitle;

  // The head-shot popup over the crosshair; the controller shows it for three seconds.
  GameObject& head = ui::node(w, "HeadShot", canvas, kCentre, {0, 160}, {340, 72});
  auto& head_face = ui::panel_image(head, kit.pill, ui::kAccent, 16);
  head_face.raycast_target = false;
  icon(w, "Skull", head, kLeftMiddle, {22, 0}, {46, 46}, art.skull, kDarkText, kLeftMiddle);
  ui::label(w, "Text", head, kCentre, {28, 0}, {260, 56}, "HEADSHOT", 38, TextAnchor::MiddleCenter, kDarkText, true)
      .wrap = false;
  head.set_active(false);  // it pops in on each showing (hud_motion.h)
  gui.HeadShotImage = head_face;
  out.head_shot = &head;

  // Rounds in hand, bottom centre between the stick and the right-hand controls.
  GameObject& ammo = ui::node(w, "AmmoPanel", canvas, {0.5f, 0}, {-110, 24}, {440, 60}, {0.5f, 0});
  ui::panel_image(ammo, kit.rounded, ui::kPanel, 16).raycast_target = false;
  GameObject& row = ui::node(w, "Bullets", ammo, kLeftMiddle, {16, 0}, {kBulletIcons * 10.0f, 34}, kLeftMiddle);
  auto& clip = row.add<clip_size_manager>();
  clip.bullets.emplace_back(row);  // entry 0 stays as it is: the row itself
  for (int i = 0; i < kBulletIcons; ++i) {
    Image& round = icon(w, "Round", row, kLeftMiddle, {i * 10.0f, 0}, {9, 27}, art.round, Color::white(), kLeftMiddle);
    // With the row at entry 0, entry n is the nth round from the left, so the list holds
    // kBulletIcons + 1 entries.
    clip.bullets.emplace_back(round.game_object());
  }
  // The casing sits just past the last slot, at 16 + 300 = 316 and 9 wide, and the figure's box
  // starts at 330. It is off until a shot is shown.
  Image& casing = icon(w, "FiredBullet", ammo, kLeftMiddle, {16 + kBulletIcons * 10.0f, 2}, {9, 20}, art.casing,
                       Color::white(), kLeftMiddle);
  casing.game_object().add<FiredBulletAnim>();
  casing.game_object().set_active(false);
  clip.fired_bullet_anim = casing.game_object();
  auto& ammo_text =
      ui::label(w, "AmmoText", ammo, {1, 0.5f}, {-14, 0}, {96, 40}, "", 26, TextAnchor::MiddleRight, ui::kText, true);
  // The pivot is moved to the right edge so that the -14 offset is a margin from the panel's right
  // side, and the figure grows leftward.
  ammo_text.game_object().get<engine::ui::RectTransform>()->pivot = {1, 0.5f};
  ammo_text.wrap = false;
  out.bullet_row = &clip;

  // The controls, on their own canvas under the player's (hidden and shown with it; the
  // pause and the tally hide both).
  GameObject& ui_root = w.create_object("GamePLayUiCanvas", &canvas);
  ui_root.add<engine::ui::Canvas>().sort_order = kGameplayUiOrder;
  out.ui_canvas = &ui_root;

  RoundButton pause =
      round_button(w, "PauseButton", ui_root, {1, 1}, {-200, -24}, 76, art.pause, ui::kText, 40, "", {1, 1});
  on_click(*pause.button, gui_ref, &InGameGUI::paused_btn_pressed);
  out.pause_button = pause.button;

  RoundButton strike =
      round_button(w, "AirStrikeButton", ui_root, kTopLeft, {24, -312}, 92, art.jet, ui::kText, 56, "AIR STRIKE");
  gui.air_strike_count = count_badge(w, *strike.object);
  on_click(*strike.button, gui_ref, &InGameGUI::air_strike_pressed);
  out.air_strike_button = strike.button;

  RoundButton medic =
      round_button(w, "MedicButton", ui_root, kTopLeft, {132, -312}, 92, art.medic_cross, kMedicRed, 50, "MEDIC");
  gui.medi_kit_count = count_badge(w, *medic.object);
  on_click(*medic.button, gui_ref, &InGameGUI::medi_kit_pressed);
  out.medic_button = medic.button;

  // The switch's face is its picture: on, the orange crosshair; off, the struck-out grey one.
  RoundButton automatic =
      round_button(w, "AutoShootButton", ui_root, kTopLeft, {240, -312}, 92, nullptr, ui::kText, 0, "AUTO FIRE");
  // round_button tints its face dark, which would spoil a picture with its own colours, so the
  // tint goes back to white and the press darkens the face instead of lightening it. The GUI gets
  // the image with both sprites so that it can swap them.
  automatic.face->sprite = art.auto_on;
  automatic.face->color = Color::white();
  automatic.button->pressed_color = Color(0.8f, 0.8f, 0.8f, 1);
  gui.AutoShootImage = *automatic.face;
  gui.OnAutoShootSprite = art.auto_on;
  gui.OffAutoShootSprite = art.auto_off;
  on_click(*automatic.button, gui_ref, &InGameGUI::AutoShootButtonPressed);
  out.auto_shoot_button = automatic.button;

  // The loadout's weapon, above the rounds: one button per loadout, the chosen one shown.
  GameObject& weapons = ui::node(w, "Weapons", ui_root, {0.5f, 0}, {-110, 98}, {260, 64}, {0.5f, 0});
  gui.Weapons = weapons;
  // The list is indexed by loadout, so entries from an earlier build would shift every position;
  // it is emptied before the new buttons go in.
  gui.WeaponButtons.clear();
  const std::vector<LoadoutWeapon> loadouts = loadout_weapons(options.rack);
  const engine::Ref<fps::WeaponRack> rack_ref(options.rack);
  for (int k = 0; k < kLoadoutCount; ++k) {
    const LoadoutWeapon& lw = loadouts[static_cast<size_t>(k)];
    GameObject& b = ui::node(w, "WeaponButton" + std::to_string(k), weapons, kCentre, {0, 0}, {260, 64});
    auto& face = ui::panel_image(b, kit.pill, ui::kPanel, 16);
    auto& button = b.add<Button>();
    button.target_graphic = face;
    button.pressed_color = Color(1.6f, 1.6f, 1.6f, 1);
    icon(w, "Icon", b, kLeftMiddle, {18, 0}, {100, 38}, art.weapons[static_cast<size_t>(lw.art)], ui::kAccent,
         kLeftMiddle);
    left_text(w, "Name", b, {128, 0}, {124, 40}, lw.name, 20).best_fit = true;
    // The rack counts weapons from 1 here, hence k + 1. The listener keeps a checked reference and
    // a copy of k, not the local LoadoutWeapon, which is gone by the time of a press.
    button.on_click().add_listener([rack_ref, k] {
      if (fps::WeaponRack* r = rack_ref.get()) r->select_weapon_button(k + 1);
    });
    // All the weapon buttons share one spot, so they start hidden and only the chosen one should
    // be switched on.
    b.set_active(false);
    gui.WeaponButtons.emplace_back(b);
    out.weapon_buttons.push_back(&button);
  }

  // Refused medic kit: said in the middle for two seconds.
  GameObject& message = ui::node(w, "MedicMessagePanel", ui_root, kCentre, {-20, -140}, {600, 84});
  ui::panel_image(message, kit.pill, Color(0.07f, 0.09f, 0.12f, 0.92f), 16).raycast_target = false;
  icon(w, "Icon", message, kLeftMiddle, {26, 0}, {44, 44}, art.medic_cross, kMedicRed, kLeftMiddle);
  ui::label(w, "Text", message, kCentre, {30, 0}, {510, 60}, "TOO HEALTHY FOR A MEDIC KIT", 28,
            TextAnchor::MiddleCenter, ui::kText, true)
      .wrap = false;
  message.add<PopIn>();
  message.set_active(false);
  out.medic_message_panel = &message;

  // The player's figures follow him; the feed writes them only when they change.
  auto& feed = canvas.add<PlayerStatusFeed>();
  if (options.avatar) feed.avatar = *options.avatar;
  feed.health_bar = bar;
  feed.health_text = health_figure;
  feed.bullet_row = clip;
  feed.ammo_text = ammo_text;
  feed.gui = gui;
  feed.subtitle_text = subtitle;
  feed.subtitle_backdrop = subtitle_box;
  out.feed = &feed;

  gui.GamePlayCanvas = canvas;
  // Both fields name the same object, so hiding the controls through one hides them through the
  // other.
  gui.GamePLayUiCanvas = ui_root;
  gui.ingame_penel = ui_root;
  return out;
}

// Builds the chooser on a canvas of its own, switched off. The LodoutHandler on the root keeps the
// panels and buttons by loadout index, and LoadoutCountdown drives the bar and text through that
// handler. A null rack leaves the handler's weapon reference unset and the cards show
// placeholders.
LoadoutPanel build_loadout_panel(World& w, InGameGUI& gui, fps::WeaponRack* rack) {
  const auto& kit = ui::Art::get();
  const auto& art = HudArt::get();
  LoadoutPanel out;
  GameObject& root = w.create_object("LoadOutPanel");
  root.add<engine::ui::Canvas>().sort_order = kLoadoutOrder;
  root.set_active(false);
  out.root = &root;

  GameObject& card = ui::node(w, "Card", root, kCentre, {0, 0}, {1000, 450});
  // Opaque: the HUD's counters and labels under it must not read through the card.
  ui::panel_image(card, kit.rounded, Color(0.07f, 0.09f, 0.12f, 1), 16);
  GameObject& stripe = ui::node(w, "Stripe", card, {0.5f, 1}, {0, -4}, {1000, 8}, {0.5f, 1});
  round_bar(stripe, kTeam, 8);
  ui::label(w, "Title", card, {0.5f, 1}, {0, -46}, {900, 54}, "CHOOSE YOUR LOADOUT", 44, TextAnchor::MiddleCenter,
            ui::kText, true)
      .wrap = false;
  GameObject& track = ui::node(w, "Countdown", card, {0.5f, 1}, {-120, -90}, {460, 10});
  track.add<Image>().color = ui::kTrack;
  track.get<Image>()->raycast_target = false;
  GameObject& fill = ui::node(w, "Fill", track, kCentre, {0, 0}, {460, 10});
  Image& fill_image = fill_bar(fill, ui::kAccent);
  auto& countdown_text = ui::label(w, "CountdownText", card, {0.5f, 1}, {240, -90}, {220, 30}, "", 18,
                                   TextAnchor::MiddleLeft, ui::kMuted, true);
  countdown_text.wrap = false;

  auto& handler = root.add<LodoutHandler>();
  handler.InGameGuiScript = gui;
  handler.SelectedImage = art.loadout_selected;
  handler.DeSelectedImage = art.loadout_deselected;
  if (rack) handler.PlayerWeaponScript = *rack;
  out.handler = &handler;
  auto& countdown = root.add<LoadoutCountdown>();
  countdown.loadout = handler;
  countdown.bar = fill_image;
  countdown.text = countdown_text;

  const std::vector<LoadoutWeapon> weapons = loadout_weapons(rack);
  // The longest bar belongs to the best weapon: with clips of 30 and 10, the second gets a third
  // of the track, about 73 units. Starting from 1 keeps the divisors above zero when no slot has a
  // gun; it also means that a best rate of 0.5 fills only half.
  float most_damage = 1, most_rate = 1, most_clip = 1;
  for (const LoadoutWeapon& lw : weapons) {
    most_damage = std::max(most_damage, lw.damage);
    most_rate = std::max(most_rate, lw.rate);
    most_clip = std::max(most_clip, static_cast<float>(lw.clip));
  }
  const engine::Ref<LodoutHandler> handler_ref(handler);
  for (int k = 0; k < kLoadoutCount; ++k) {
    const LoadoutWeapon& lw = weapons[static_cast<size_t>(k)];
    // The chosen loadout's details, over the row of cards.
    GameObject& panel = ui::node(w, "Loadout" + std::to_string(k), card, {0.5f, 1}, {0, -112}, {900, 150}, {0.5f, 1});
    icon(w, "Weapon", panel, kLeftMiddle, {50, 0}, {300, 112}, art.weapons[static_cast<size_t>(lw.art)], ui::kText,
         kLeftMiddle);
    GameObject& details = ui::node(w, "Details", panel, {0, 1}, {420, 0}, {480, 150}, {0, 1});
    left_text(w, "Name", details, {0, 50}, {480, 48}, lw.name, 36);
    char figure[16];
    std::snprintf(figure, sizeof figure, "%.0f", lw.damage);
    stat_row(w, details, "Damage", -52, "DAMAGE", lw.damage / most_damage, figure);
    std::snprintf(figure, sizeof figure, "%.1f/s", lw.rate);
    stat_row(w, details, "Rate", -84, "FIRE RATE", lw.rate / most_rate, figure);
    stat_row(w, details, "Clip", -116, "CLIP", static_cast<float>(lw.clip) / most_clip, std::to_string(lw.clip));
    // The details panels lie on top of one another, so they all start hidden.
    panel.set_active(false);
    handler.PanelsOfLoadOut.emplace_back(panel);

    // The card the player taps: the picture marks the chosen one.
    const float x = (static_cast<float>(k) - (kLoadoutCount - 1) * 0.5f) * 188.0f;
    GameObject& b =
        ui::node(w, "LoadoutButton" + std::to_string(k), card, {0.5f, 0}, {x, 36}, kLoadoutCardSize, {0.5f, 0});
    auto& face = b.add<Image>();
    face.sprite = art.loadout_deselected;
    auto& button = b.add<Button>();
    button.target_graphic = face;
    icon(w, "Icon", b, kCentre, {0, 14}, {146, 55}, art.weapons[static_cast<size_t>(lw.art)], ui::kText);
    auto& name =
        ui::label(w, "Name", b, {0.5f, 0}, {0, 24}, {160, 28}, lw.name, 18, TextAnchor::MiddleCenter, ui::kText, true);
    name.best_fit = true;
    name.max_size = 18;
    name.min_size = 12;
    // The handler takes the loadout index from 0, unlike the rack's weapon number. That index must
    // match the order in which PanelsOfLoadOut and LoadOutButtons are filled, so both are appended
    // once per pass of this loop.
    button.on_click().add_listener([handler_ref, k] {
      if (LodoutHandler* h = handler_ref.get()) h->OnLoadOutsPanels(k);
    });
    handler.LoadOutButtons.emplace_back(b);
    out.buttons.push_back(&button);
  }
  ui::label(w, "Hint", card, {0.5f, 0}, {0, 14}, {900, 22}, "Protected from fire until you are equipped.", 17,
            TextAnchor::MiddleCenter, ui::kMuted);
  return out;
}

// Returns the root switched off, for the caller to show when loading begins.
GameObject& build_loading_panel(World& w) {
  const auto& kit = ui::Art::get();
  GameObject& root = w.create_object("LoadingPanel");
  root.add<engine::ui::Canvas>().sort_order = kLoadingOrder;
  root.set_active(false);
  GameObject& backdrop = ui::node(w, "Backdrop", root, kCentre, {0, 0}, {0, 0});
  // The node is made with no size and then stretched over its parent, so the backdrop covers any
  // screen shape.
  backdrop.get<engine::ui::RectTransform>()->stretch();
  backdrop.add<Image>().color = Color(0.04f, 0.05f, 0.07f, 1);  // and it takes every tap
  GameObject& card = ui::node(w, "Card", root, kCentre, {0, 0}, {640, 260});
  ui::panel_image(card, kit.rounded, Color(0.09f, 0.11f, 0.15f, 1), 16);
  GameObject& stripe = ui::node(w, "Stripe", card, {0.5f, 1}, {0, -4}, {640, 8}, {0.5f, 1});
  round_bar(stripe, ui::kAccent, 8);
  ui::label(w, "Title", card, kCentre, {0, 38}, {600, 80}, "LOADING", 64, TextAnchor::MiddleCenter, ui::kText, true)
      .wrap = false;
  GameObject& track = ui::node(w, "Track", card, kCentre, {0, -34}, {520, 14});
  track.add<Image>().color = ui::kTrack;
  track.get<Image>()->raycast_target = false;
  GameObject& fill = ui::node(w, "Bar", track, kCentre, {0, 0}, {520, 14});
  Image& bar = fill_bar(fill, ui::kAccent);
  // The bar starts empty, so the panel does not open on a full one before loading_text first
  // writes to it.
  bar.set_fill_amount(0);
  ui::label(w, "Hint", card, kCentre, {0, -84}, {600, 30}, "Stand by, soldier.", 20, TextAnchor::MiddleCenter,
            ui::kMuted);
  root.add<loading_text>().loading_bar = bar;
  return root;
}

}  // namespace scenes::mission1
