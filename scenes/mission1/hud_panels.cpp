/*
 * Builds the mission's pause, result, failure, store and dialog panels on one canvas and stores
 * references to them in the HUD controller. build_hud_panels creates a short-lived Builder holding
 * the world, the controller and the level line; the build functions use its helpers to lay out
 * cards, connect buttons to controller operations and record the panels. Only one result card is
 * made, chosen by the mode, and both versions fill the same controller fields for coins and kills.
 * Object names matter, since give_hud_motion looks up cards and rewards by them afterwards.
 */
#include "scenes/mission1/hud_panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "ads/reward_video_interface.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "frontend/store_selection.h"
#include "hud/in_game_gui.h"
#include "hud/mission_kills_text.h"
#include "hud/mission_stars.h"
#include "hud/show_values.h"
#include "mission/game_manager.h"
#include "scenes/mission1/hud_art.h"
#include "scenes/store_screen.h"
#include "scenes/ui_kit.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Vec2;
using engine::World;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;

// The entrance fade ends at this alpha, because add_panel_entrance reads it back from the screen's
// Image. Changing 0.62 here changes the end of the fade as well.
const Color kBackdrop{0.02f, 0.03f, 0.05f, 0.62f};
const Color kCard{0.07f, 0.09f, 0.12f, 0.95f};
// White at a low alpha lightens whatever lies beneath, so tiles, dividers and secondary buttons
// follow the card colour if that changes.
const Color kTile{1, 1, 1, 0.06f};
const Color kDivider{1, 1, 1, 0.12f};
const Color kSecondary{1, 1, 1, 0.14f};
const Color kButtonText{0.09f, 0.07f, 0.05f, 1};
const Color kGold{1.0f, 0.8f, 0.26f, 1};
const Color kDanger{0.93f, 0.3f, 0.25f, 1};
const Color kTeam{0.36f, 0.55f, 0.9f, 1};
const Color kEnemy{0.9f, 0.33f, 0.3f, 1};
const Color kStore{0.25f, 0.68f, 0.4f, 1};
const Color kMedic{0.92f, 0.22f, 0.22f, 1};

constexpr int kTitleSize = 52;
constexpr int kDialogTitleSize = 48;
constexpr float kButtonHeight = 76;
constexpr float kResultHeight = 660;

// Both lists are in display order, since the loops below count to four and pair name i with kill
// text i. The player must stay first: index 0 of the squad gets the accent colour on the squad
// page and in the scoreboard.
const std::array<const char*, 4> kSquad{"YOU", "HAWK", "VIPER", "BISHOP"};
const std::array<const char*, 4> kHostiles{"RAZOR", "COBRA", "GHOST", "JACKAL"};

// The HUD's shared glyphs, and the few only these panels use, drawn once.
struct Icons {
  // The positional initialiser in get() depends on the order of these fields. All have the same
  // type, so moving one without moving its value still compiles and shows the wrong picture.
  SpritePtr coin, star, skull, reticle, pause, medic, jet, play, person, share;
  SpritePtr bar;  // a capsule to slice with border 4: the accent line of a card

  static const Icons& get() {
    static const Icons icons = [] {
      const HudArt& art = HudArt::get();
      Icons i{art.coin, art.star, art.skull, art.kills, art.pause, art.medic_cross, art.jet, {}, {}, {}, {}};
      const Color white = Color::white();
      {
        Sketch s(96, 96);
        s.paint(s.polygon({{0.26f, 0.1f}, {0.9f, 0.5f}, {0.26f, 0.9f}}), white);
        i.play = s.sprite("panel_play");
      }
      {
        Sketch s(96, 96);
        s.paint(s.circle({0.5f, 0.7f}, 0.19f), white);
        s.paint(s.polygon({{0.1f, 0.04f}, {0.16f, 0.3f}, {0.32f, 0.44f}, {0.68f, 0.44f}, {0.84f, 0.3f}, {0.9f, 0.04f}}),
                white);
        i.person = s.sprite("panel_person");
      }
      {
        Sketch s(96, 96);
        const Vec2 top{0.74f, 0.78f}, left{0.26f, 0.5f}, bottom{0.74f, 0.22f};
        s.paint(s.capsule(top, left, 0.045f), white);
        s.paint(s.capsule(left, bottom, 0.045f), white);
        for (Vec2 c : {top, left, bottom}) s.paint(s.circle(c, 0.14f), white);
        i.share = s.sprite("panel_share");
      }
      {
        // At 32 by 8 with a corner radius of half the height, the rounded ends take 4 pixels each,
        // which is the border card() passes. Only the straight middle stretches, so the 656 by 6
        // stripe of a 720 wide card keeps its round ends.
        Sketch s(32, 8);
        s.paint(s.rounded_box({0, 0}, {s.aspect(), 1}, 0.5f), white);
        i.bar = s.sprite("panel_bar");
      }
      return i;
    }();
    return icons;
  }
};

// ---- Building blocks ----

struct Builder {
  // Filled by position in build_hud_panels, so the field order matters. The Builder is a local of
  // that call, so a listener must not capture `this`; it copies `ref` instead.
  World& w;
  InGameGUI& gui;
  engine::Ref<InGameGUI> ref;
  bool tdm;
  std::string level_line;  // "LEVEL 12 · CAMPAIGN"

  // A full-screen dimmed layer that swallows taps, hidden until the controller shows it.
  GameObject& screen(GameObject& canvas, const char* name) {
    // The zero size is only a start, as stretch() makes the layer fill the canvas. Its Image stays
    // a raycast target, unlike the decorations below, and that is what keeps taps from the
    // controls underneath.
    GameObject& root = ui::node(w, name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.get<RectTransform>()->stretch();
    root.add<Image>().color = kBackdrop;
    root.set_active(false);
    return root;
  }

  // give_hud_motion looks for the default name "Card"; a card with another name, such as
  // CampaignResult, needs its own entrance call there.
  GameObject& card(GameObject& parent, Vec2 size, Color stripe, const char* name = "Card") {
    const auto& art = ui::Art::get();
    GameObject& c = ui::node(w, name, parent, {0.5f, 0.5f}, {0, 0}, size);
    ui::panel_image(c, art.rounded, kCard, 16);
    GameObject& s = ui::node(w, "Stripe", c, {0.5f, 1}, {0, -10}, {size.x - 64, 6}, {0.5f, 1});
    ui::panel_image(s, Icons::get().bar, stripe, 4).raycast_target = false;
    return c;
  }

  GameObject& tile(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& t = ui::node(w, name, parent, anchor, pos, size);
    ui::panel_image(t, ui::Art::get().rounded, kTile, 16).raycast_target = false;
    return t;
  }

  Image& icon(GameObject& parent, const char* name, const SpritePtr& sprite, Vec2 anchor, Vec2 pos, float size,
              Color tint = Color::white()) {
    GameObject& o = ui::node(w, name, parent, anchor, pos, {size, size});
    auto& img = o.add<Image>();
    img.sprite = sprite;
    img.color = tint;
    // An icon often lies on a button, and as a raycast target it would take the tap meant for the
    // button beneath.
    img.raycast_target = false;
    return img;
  }

  Text& text(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& content,
             int font_size, TextAnchor align, Color c = ui::kText, bool bold = false) {
    Text& t = ui::label(w, name, parent, anchor, pos, size, content, font_size, align, c, bold);
    // One line whatever the width: a long title runs past its box instead of dropping onto the
    // element below. Text that should wrap, such as the body in dialog(), goes through ui::label
    // directly.
    t.wrap = false;
    return t;
  }

  void divider(GameObject& parent, float y, float width) {
    ui::node(w, "Divider", parent, {0.5f, 1}, {0, y}, {width, 2}).add<Image>().color = kDivider;
  }

  enum class Look { Primary, Secondary, Store };

  // A pill button, its caption centred with an optional icon before it.
  Button& button(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& caption,
                 Look look, const SpritePtr& glyph, std::function<void(InGameGUI&)> action) {
    const auto& art = ui::Art::get();
    GameObject& o = ui::node(w, name, parent, anchor, pos, size);
    const Color face = look == Look::Primary ? ui::kAccent : look == Look::Store ? kStore : kSecondary;
    const Color ink = look == Look::Primary ? kButtonText : ui::kText;
    auto& img = ui::panel_image(o, art.pill, face, 16);
    auto& b = o.add<Button>();
    b.target_graphic = img;
    const int font = size.y >= 90 ? 36 : 28;
    // Caption and icon centred together: the caption's width is estimated from the font.
    const float glyph_size = glyph ? std::round(size.y * 0.42f) : 0;
    const float gap = glyph ? 12.0f : 0.0f;
    // The estimate is 0.72 of the font size per byte, capped by the room left. RESUME, 440 by 100,
    // has a glyph of 42 and a gap of 12, so its caption gets the smaller of 362 and 6 * 36 * 0.72
    // = 155.5. The group is then 209.5 wide and starts at -104.8, which puts the icon's centre at
    // -83.8 and the label's at 27.
    const float caption_w = std::min(size.x - 24 - glyph_size - gap, caption.size() * font * 0.72f);
    const float left = -(glyph_size + gap + caption_w) * 0.5f;
    if (glyph) icon(o, "Icon", glyph, {0.5f, 0.5f}, {left + glyph_size * 0.5f, 0}, glyph_size, ink);
    text(o, "Label", {0.5f, 0.5f}, {left + glyph_size + gap + caption_w * 0.5f, 0}, {caption_w + 24, size.y - 12},
         caption, font, TextAnchor::MiddleCenter, ink, true);
    // An empty action leaves the button without a listener; reward_offer relies on this to attach
    // its own.
    if (action) {
      // A local copy, because naming the member in the lambda would capture `this`, and the
      // Builder is gone by the time of a press. The lookup on each press makes it do nothing once
      // the controller no longer exists.
      engine::Ref<InGameGUI> target = ref;
      b.on_click().add_listener([target, action = std::move(action)] {
        if (InGameGUI* g = target.get()) action(*g);
      });
    }
    return b;
  }

  // Title, the level line under it and a divider; returns the y of the divider.
  float heading(GameObject& c, float width, const std::string& title, Color colour, float top) {
    // Offsets count from the card's top edge and grow more negative downwards. With top at -134
    // the title sits at -134, the level line at -184 and the divider at -214, which is returned
    // for the caller to lay out from.
    text(c, "Title", {0.5f, 1}, {0, top}, {width - 60, 64}, title, kTitleSize, TextAnchor::MiddleCenter, colour, true);
    text(c, "LevelText", {0.5f, 1}, {0, top - 50}, {width - 60, 32}, level_line, 22, TextAnchor::MiddleCenter,
         ui::kMuted, true);
    divider(c, top - 80, width - 100);
    return top - 80;
  }

  // A counter: icon on the left, caption above the value.
  Text& stat(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const SpritePtr& glyph,
             Color tint, const char* caption, int value_size, Color value_colour) {
    GameObject& t = tile(parent, name, anchor, pos, size);
    // The icon shrinks on low tiles: a height of 124 gives the full 64, a height of 88 gives 60.
    // The text starts 18 to its right and stops 20 before the edge. A 440 by 124 tile has x = 104
    // and w_text = 316, so the text's centre is at 262.
    const float icon_size = std::min(size.y - 28, 64.0f);
    icon(t, "Icon", glyph, {0, 0.5f}, {22 + icon_size * 0.5f, 0}, icon_size, tint);
    const float x = 22 + icon_size + 18, w_text = size.x - x - 20;
    text(t, "Caption", {0, 0.5f}, {x + w_text * 0.5f, size.y * 0.5f - 22}, {w_text, 26}, caption, 18,
         TextAnchor::MiddleLeft, ui::kMuted, true);
    return text(t, "Value", {0, 0.5f}, {x + w_text * 0.5f, -12}, {w_text, size.y - 44}, "0", value_size,
                TextAnchor::MiddleLeft, value_colour, true);
  }

  // The player's balance or stars, kept current by show_values.
  Text& stored_count(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, value_type type,
                     const SpritePtr& glyph, Color tint, const char* caption) {
    Text& value = stat(parent, name, anchor, pos, size, glyph, tint, caption, 28, ui::kText);
    auto& counter = value.game_object().add<show_values>();
    counter.type = type;
    counter.text = value;
    return value;
  }

  // A rewarded-video button; `kind` sets its reward. It is offered while a video is ready.
  reward_video_interface& reward_offer(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                                       const std::string& caption,
                                       const std::function<void(reward_video_interface&)>& kind) {
    Button& b = button(parent, name, anchor, pos, size, caption, Look::Store, Icons::get().play, nullptr);
    auto& offer = b.game_object().add<reward_video_interface>();
    // `kind` runs during this call, so the reference to it is not kept. It has to set the reward
    // flag, because the listener below calls double_coins_pressed for medic kits and air strikes
    // too, whatever that name suggests.
    kind(offer);
    engine::Ref<reward_video_interface> target(offer);
    b.on_click().add_listener([target] {
      if (reward_video_interface* r = target.get()) r->double_coins_pressed();
    });
    return offer;
  }

  // Doubling the mission's coins: greyed with its reason while no video is ready.
  Button& double_coins_offer(GameObject& parent, Vec2 anchor, Vec2 pos) {
    reward_video_interface& offer = reward_offer(parent, "DoubleCoinsButton", anchor, pos, {300, kButtonHeight},
                                                 "DOUBLE COINS", [](reward_video_interface& r) { r.is_double_coins = true; });
    Button& b = *offer.game_object().get<Button>();
    // The pair starts in the no-video state, button off and hint showing. The hint is centred 16
    // below the button's bottom edge, so a row holding this offer must leave space there.
    b.interactable = false;
    Text& hint = text(b.game_object(), "Hint", {0.5f, 0}, {0, -16}, {300, 24}, "NO VIDEO RIGHT NOW", 16,
                      TextAnchor::MiddleCenter, ui::kMuted, true);
    offer.NoVideoHint = hint.game_object();
    return b;
  }

  // The mission's stars: MissionStars on the card lights the ones earned each time it shows.
  void stars(GameObject& parent, float y) {
    const auto& star = Icons::get().star;
    auto& earned = parent.add<MissionStars>();
    earned.gui = ref;
    earned.earned_color = kGold;
    // The vector is filled left, middle, right, and the names are those the pop chain uses. The
    // middle star is larger, 84 against 64, and sits 10 higher.
    earned.stars.emplace_back(icon(parent, "StarLeft", star, {0.5f, 1}, {-92, y - 10}, 64, kGold));
    earned.stars.emplace_back(icon(parent, "StarMiddle", star, {0.5f, 1}, {0, y}, 84, kGold));
    earned.stars.emplace_back(icon(parent, "StarRight", star, {0.5f, 1}, {92, y - 10}, 64, kGold));
  }

  // A message card with a title, a line of explanation and its buttons along the bottom.
  // `tint` colours the glyph (white keeps a coloured one as drawn), `accent` the card's line.
  GameObject& dialog(GameObject& canvas, const char* name, const std::string& title, const std::string& body,
                     const SpritePtr& glyph, Color tint, Color accent, GameObject*& card_out) {
    // The caller gets the root back for the controller's field, and the card through card_out for
    // its buttons. Without a glyph the top of the card stays empty, so callers draw something
    // there or move the title.
    GameObject& root = screen(canvas, name);
    GameObject& c = card(root, {720, 400}, accent);
    if (glyph) icon(c, "Icon", glyph, {0.5f, 1}, {0, -64}, 72, tint);
    text(c, "Title", {0.5f, 1}, {0, -146}, {660, 60}, title, kDialogTitleSize, TextAnchor::MiddleCenter, ui::kText,
         true);
    auto& b = ui::label(w, "Body", c, {0.5f, 1}, {0, -208}, {640, 60}, body, 24, TextAnchor::MiddleCenter, ui::kMuted);
    b.wrap = true;
    card_out = &c;
    return root;
  }
};

void build_pause(Builder& b, GameObject& canvas, HudPanels& out) {
  GameObject& root = b.screen(canvas, "PausePanel");
  GameObject& c = b.card(root, {640, 500}, ui::kAccent);
  GameObject& badge = ui::node(b.w, "PauseBadge", c, {0.5f, 1}, {0, -72}, {92, 92});
  ui::panel_image(badge, ui::Art::get().disc, Color(1, 1, 1, 0.1f), 0).raycast_target = false;
  b.icon(badge, "Glyph", Icons::get().pause, {0.5f, 0.5f}, {0, 0}, 48);
  b.text(c, "Title", {0.5f, 1}, {0, -158}, {580, 64}, "PAUSED", 56, TextAnchor::MiddleCenter, ui::kText, true);
  b.text(c, "LevelText", {0.5f, 1}, {0, -206}, {580, 32}, b.level_line, 22, TextAnchor::MiddleCenter, ui::kMuted,
         true);
  b.button(c, "ResumeButton", {0.5f, 1}, {0, -298}, {440, 100}, "RESUME", Builder::Look::Primary, Icons::get().play,
           [](InGameGUI& g) { g.resume_pressed(); });
  b.button(c, "RestartButton", {0.5f, 0}, {-115, 66}, {210, kButtonHeight}, "RESTART", Builder::Look::Secondary,
           nullptr, [](InGameGUI& g) { g.restart_btn_pressed(); });
  b.button(c, "HomeButton", {0.5f, 0}, {115, 66}, {210, kButtonHeight}, "HOME", Builder::Look::Secondary, nullptr,
           [](InGameGUI& g) { g.home_btn_pressed(); });
  // The store over the paused game; its BACK comes back here, still paused.
  engine::ObjectRef pause_ref(root);
  // g.store_panel is read on the press because build_store runs after this function and sets it
  // then. A missing panel or store_selection makes the press do nothing. The pause root goes along
  // as the place to return to.
  b.button(c, "StoreButton", {1, 1}, {-100, -56}, {160, 64}, "STORE", Builder::Look::Store, nullptr,
           [pause_ref](InGameGUI& g) {
             if (GameObject* panel = g.store_panel.get())
               if (store_selection* store = panel->get<store_selection>()) store->open_from(pause_ref.get(), 1);
           });
  b.gui.pause_panel = root;
  out.pause_panel = &root;
}

// HOME, RESTART, SHARE and NEXT along the bottom of a result card.
void result_buttons(Builder& b, GameObject& c) {
  using L = Builder::Look;
  // Both result cards share this row, so it has to fit the narrower one, 1000 wide and reaching
  // 500 to each side. The buttons span -462 to 418 with gaps of 16: HOME ends at -282 and RESTART
  // starts at -266.
  b.button(c, "HomeButton", {0.5f, 0}, {-372, 64}, {180, kButtonHeight}, "HOME", L::Secondary, nullptr,
           [](InGameGUI& g) { g.home_btn_pressed(); });
  b.button(c, "RestartButton", {0.5f, 0}, {-166, 64}, {200, kButtonHeight}, "RESTART", L::Secondary, nullptr,
           [](InGameGUI& g) { g.restart_btn_pressed(); });
  b.button(c, "ShareButton", {0.5f, 0}, {40, 64}, {180, kButtonHeight}, "SHARE", L::Secondary, Icons::get().share,
           [](InGameGUI& g) { g.simple_share(); });
  b.button(c, "NextButton", {0.5f, 0}, {282, 64}, {272, kButtonHeight + 8}, "NEXT", L::Primary, Icons::get().play,
           [](InGameGUI& g) { g.next_button_pressed(); });
}

// Campaign: stars, the reward and kills, the balance, the doubling offer, the way on.
// Cards stay within 660 units of height so that they fit 20:9 phones too.
void build_campaign_result(Builder& b, GameObject& root, HudPanels& out) {
  const Icons& icons = Icons::get();
  GameObject& c = b.card(root, {1000, kResultHeight}, kGold, "CampaignResult");
  b.stars(c, -56);
  // heading returns -134 - 80 = -214, and 16 of space makes top -230. The counters, 124 high, are
  // centred 62 below that and fill -230 to -354.
  const float top = b.heading(c, 1000, "MISSION ACCOMPLISHED", kGold, -134) - 16;
  // build_team_result writes the same two controller fields, so building both cards would leave
  // the earlier one's counters unconnected.
  b.gui.game_end_total_coins = b.stat(c, "CoinsEarned", {0.5f, 1}, {-230, top - 62}, {440, 124}, icons.coin,
                                      Color::white(), "COINS EARNED", 48, kGold);
  b.gui.game_end_enimies_killed_count = b.stat(c, "EnemiesKilled", {0.5f, 1}, {230, top - 62}, {440, 124},
                                               icons.reticle, ui::kText, "ENEMIES KILLED", 48, ui::kText);
  // One counter height, a gap of 16 and half of the next row's 96: -230 - 124 - 16 - 48 = -418.
  // The tiles end at -466 and the doubling hint at -476, clear of NEXT, the tallest button, whose
  // top is at -554 on the 660 high card.
  const float row = top - 124 - 16 - 48;
  b.stored_count(c, "YourCoins", {0.5f, 1}, {-310, row}, {280, 96}, value_type::coins, icons.coin, Color::white(),
                 "YOUR COINS");
  b.stored_count(c, "YourStars", {0.5f, 1}, {-10, row}, {280, 96}, value_type::stars, icons.star, kGold, "STARS");
  out.double_coins_button = &b.double_coins_offer(c, {0.5f, 1}, {300, row + 8});
  result_buttons(b, c);
  out.campaign_result = &c;
}

// One team: its name and kill total on a coloured bar, then each member's kills.
void scoreboard_column(Builder& b, GameObject& parent, const char* name, float x, const char* title, Color colour,
                       const std::array<const char*, 4>& names, size_t first, engine::Ref<Text>& total) {
  // `first` is the column's offset into TextsForFillingUp, and 0 also marks the player's own team.
  // The caller must have sized that vector to 8, since the loop stores by index: the squad takes 0
  // to 3, the enemies 4 to 7.
  GameObject& col = ui::node(b.w, name, parent, {0.5f, 1}, {x, -292}, {470, 260});
  ui::panel_image(col, ui::Art::get().rounded, kTile, 16).raycast_target = false;
  GameObject& head = ui::node(b.w, "Header", col, {0.5f, 1}, {0, -4}, {462, 52}, {0.5f, 1});
  ui::panel_image(head, ui::Art::get().rounded, Color(colour.r, colour.g, colour.b, 0.85f), 12).raycast_target =
      false;
  b.text(head, "Title", {0, 0.5f}, {24 + 130, 0}, {260, 44}, title, 24, TextAnchor::MiddleLeft, ui::kText, true);
  b.icon(head, "Icon", Icons::get().reticle, {1, 0.5f}, {-134, 0}, 28);
  total = b.text(head, first == 0 ? "PlayerDeaths" : "EnemyDeaths", {1, 0.5f}, {-66, 0}, {100, 48}, "0", 34,
                 TextAnchor::MiddleRight, ui::kText, true);
  for (size_t i = 0; i < 4; ++i) {
    // Four rows 44 apart, at -82, -126, -170 and -214. At 40 high the last one ends at -234,
    // inside the column's 260.
    const float y = -82 - 44.0f * static_cast<float>(i);
    const Color ink = (first == 0 && i == 0) ? ui::kAccent : ui::kText;
    b.text(col, ("Name" + std::to_string(i)).c_str(), {0.5f, 1}, {-60, y}, {300, 40}, names[i], 24,
           TextAnchor::MiddleLeft, ink, true);
    b.gui.TextsForFillingUp[first + i] = b.text(col, ("Kills" + std::to_string(i)).c_str(), {0.5f, 1}, {162, y},
                                                {100, 40}, "0", 28, TextAnchor::MiddleRight, ink, true);
  }
}

// Team deathmatch: who won, the squad's kills, then both teams with the reward.
void build_team_result(Builder& b, GameObject& root, HudPanels& out) {
  const Icons& icons = Icons::get();
  using L = Builder::Look;
  GameObject& c = b.card(root, {1100, kResultHeight}, kTeam, "TdmSuccessPanel");
  // Victory and defeat are made at the same spot and start hidden; showing both pairs would print
  // one over the other. The second line is named after the first with a 2 added, as in
  // VictoryText2.
  auto headline = [&](const char* name, const char* title, const char* line, Color colour) {
    Text& t = b.text(c, name, {0.5f, 1}, {0, -50}, {1000, 64}, title, 56, TextAnchor::MiddleCenter, colour, true);
    Text& s = b.text(c, (std::string(name) + "2").c_str(), {0.5f, 1}, {0, -96}, {1000, 34}, line, 24,
                     TextAnchor::MiddleCenter, ui::kText, true);
    t.game_object().set_active(false);
    s.game_object().set_active(false);
    return std::pair<GameObject*, GameObject*>(&t.game_object(), &s.game_object());
  };
  auto [victory, victory2] = headline("VictoryText", "VICTORY", "YOUR TEAM WINS", kGold);
  auto [defeat, defeat2] = headline("DefeatText", "DEFEAT", "THE ENEMY TEAM WINS", kDanger);
  b.gui.VictoryText = victory;
  b.gui.VictoryText2 = victory2;
  b.gui.DefeatText = defeat;
  b.gui.DefeatText2 = defeat2;
  b.text(c, "LevelText", {0.5f, 1}, {0, -130}, {1000, 28}, b.level_line, 18, TextAnchor::MiddleCenter, ui::kMuted,
         true);

  // First the squad, one card a member with his kills.
  GameObject& squad = ui::node(b.w, "CharShowPanel", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // This page and `match` below both stretch over the card, so only one should be active at a
  // time. The squad starts active and the scoreboard hidden, and CONTINUE passes control to
  // ContinuePressed.
  squad.get<RectTransform>()->stretch();
  b.divider(squad, -156, 1000);
  // Sized before the loop, which stores by index. The member cards are centred at -375, -125, 125
  // and 375, and at 230 wide they leave 20 between them.
  b.gui.CharShowTexts.assign(4, {});
  for (size_t i = 0; i < 4; ++i) {
    const float x = -375 + 250.0f * static_cast<float>(i);
    GameObject& m = b.tile(squad, ("Member" + std::to_string(i)).c_str(), {0.5f, 1}, {x, -318}, {230, 290});
    const Color tint = i == 0 ? ui::kAccent : kTeam;
    GameObject& badge = ui::node(b.w, "Badge", m, {0.5f, 1}, {0, -66}, {100, 100});
    ui::panel_image(badge, ui::Art::get().disc, Color(tint.r, tint.g, tint.b, 0.25f), 0).raycast_target = false;
    b.icon(badge, "Person", icons.person, {0.5f, 0.5f}, {0, -3}, 70, tint);
    b.text(m, "Name", {0.5f, 1}, {0, -144}, {210, 36}, kSquad[i], 26, TextAnchor::MiddleCenter,
           i == 0 ? ui::kAccent : ui::kText, true);
    b.gui.CharShowTexts[i] = b.text(m, "Kills", {0.5f, 1}, {0, -200}, {210, 60}, "0", 52, TextAnchor::MiddleCenter,
                                    ui::kText, true);
    b.icon(m, "KillsIcon", icons.reticle, {0.5f, 1}, {-50, -256}, 24, ui::kMuted);
    b.text(m, "Caption", {0.5f, 1}, {14, -256}, {90, 28}, "KILLS", 18, TextAnchor::MiddleLeft, ui::kMuted, true);
  }
  GameObject& down = ui::node(b.w, "EnemiesDown", squad, {0.5f, 0}, {-250, 64}, {460, 60});
  b.icon(down, "Icon", icons.skull, {0, 0.5f}, {24, 0}, 40, kEnemy);
  b.text(down, "Caption", {0, 0.5f}, {170, 0}, {220, 40}, "ENEMIES DOWN", 22, TextAnchor::MiddleLeft, ui::kMuted, true);
  b.gui.game_end_enimies_killed_count =
      b.text(down, "Value", {0, 0.5f}, {360, 0}, {120, 56}, "0", 40, TextAnchor::MiddleLeft, ui::kText, true);
  b.button(squad, "ContinueButton", {0.5f, 0}, {260, 64}, {340, kButtonHeight + 12}, "CONTINUE", L::Primary,
           icons.play, [](InGameGUI& g) { g.ContinuePressed(); });

  // Then the match: both teams' columns with their totals, the reward and the way on.
  GameObject& match = ui::node(b.w, "VictoryPanelAfterCharShow", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
  match.get<RectTransform>()->stretch();
  match.set_active(false);
  b.gui.TextsForFillingUp.assign(8, {});
  scoreboard_column(b, match, "OurColumn", -250, "YOUR TEAM", kTeam, kSquad, 0, b.gui.PlayerDeaths);
  scoreboard_column(b, match, "TheirColumn", 250, "ENEMY TEAM", kEnemy, kHostiles, 4, b.gui.EnemyDeaths);
  // The columns, centred at -292 and 260 high, end at -422, and the 88 high tiles centred here
  // start at -432. The doubling hint ends at -534, still above the button row.
  const float row = -476;
  b.gui.game_end_total_coins = b.stat(match, "CoinsEarned", {0.5f, 1}, {-370, row}, {320, 88}, icons.coin,
                                      Color::white(), "COINS EARNED", 34, kGold);
  b.stored_count(match, "YourCoins", {0.5f, 1}, {-30, row}, {320, 88}, value_type::coins, icons.coin, Color::white(),
                 "YOUR COINS");
  out.double_coins_button = &b.double_coins_offer(match, {0.5f, 1}, {340, row + 8});
  result_buttons(b, match);

  b.gui.TdmSuccessPanel = c;
  b.gui.CharShowPanel = squad;
  b.gui.VictoryPanelAfterCharShow = match;
  out.tdm_success_panel = &c;
}

void build_success(Builder& b, GameObject& canvas, HudPanels& out) {
  GameObject& root = b.screen(canvas, "LevelSuccessPanel");
  if (b.tdm)
    build_team_result(b, root, out);
  else
    build_campaign_result(b, root, out);
  b.gui.level_success_panel = root;
  out.level_success_panel = &root;
}

void build_fail(Builder& b, GameObject& canvas, HudPanels& out) {
  const Icons& icons = Icons::get();
  using L = Builder::Look;
  GameObject& root = b.screen(canvas, "LevelFailPanel");
  GameObject& c = b.card(root, {860, 620}, kDanger);
  b.icon(c, "Skull", icons.skull, {0.5f, 1}, {0, -68}, 84, kDanger);
  // heading gives -156 - 80 = -236, and 24 of space makes top -260. The counter and the supplies
  // tile fill the row down to -384; the video buttons are centred at -446, which is 24 of space
  // plus half their height of 76.
  const float top = b.heading(c, 860, "MISSION FAILED", kDanger, -156) - 24;
  Text& kills =
      b.stat(c, "EnemiesKilled", {0.5f, 1}, {-200, top - 62}, {360, 124}, icons.reticle, ui::kText, "ENEMIES KILLED", 48,
             ui::kText);
  // This counter is served by its own component. The controller's kill field already refers to the
  // success card's counter, set by build_success just before, and must not be overwritten here.
  kills.game_object().add<MissionKillsText>().text = kills;
  // The store, for the next attempt.
  GameObject& supplies = b.tile(c, "Supplies", {0.5f, 1}, {200, top - 62}, {360, 124});
  b.text(supplies, "Caption", {0, 1}, {22 + 80, -34}, {160, 26}, "RESTOCK", 18, TextAnchor::MiddleLeft, ui::kMuted,
         true);
  b.icon(supplies, "Medic", icons.medic, {0, 1}, {22 + 24, -78}, 48, kMedic);
  b.icon(supplies, "Jet", icons.jet, {0, 1}, {22 + 24 + 60, -78}, 48);
  b.button(supplies, "BuyButton", {1, 0.5f}, {-20 - 84, 0}, {168, kButtonHeight}, "BUY", L::Store, nullptr,
           [](InGameGUI& g) { g.buy_button_pressed(); });
  // One more medic kit or air strike for a video, for the next attempt.
  b.reward_offer(c, "MedicKitVideo", {0.5f, 1}, {-200, top - 124 - 24 - 38}, {360, kButtonHeight}, "FREE MEDIC KIT",
                 [](reward_video_interface& r) { r.ifMedicKit = true; });
  b.reward_offer(c, "AirStrikeVideo", {0.5f, 1}, {200, top - 124 - 24 - 38}, {360, kButtonHeight}, "FREE AIR STRIKE",
                 [](reward_video_interface& r) { r.IfAirstrike = true; });
  b.button(c, "HomeButton", {0.5f, 0}, {-160, 66}, {240, kButtonHeight}, "HOME", L::Secondary, nullptr,
           [](InGameGUI& g) { g.home_btn_pressed(); });
  b.button(c, "RestartButton", {0.5f, 0}, {130, 66}, {300, kButtonHeight + 8}, "RESTART", L::Primary, nullptr,
           [](InGameGUI& g) { g.restart_btn_pressed(); });
  b.gui.level_fail_panel = root;
  out.level_fail_panel = &root;
}

// The consumables store, opened from the HUD's counters, the failure panel and the pause panel.
void build_store(Builder& b, GameObject& canvas, HudPanels& out) {
  const StoreScreen store = build_store_screen(b.w, canvas);
  // The pause panel's STORE button reads this field on each press, so it opens nothing until this
  // is set.
  b.gui.store_panel = *store.root;
  out.store_panel = store.root;
  out.store = store.store;
}

void build_dialogs(Builder& b, GameObject& canvas) {
  const Icons& icons = Icons::get();
  using L = Builder::Look;
  // Each dialog() call overwrites `c`, so a dialog's buttons must be added before the next dialog
  // is built, or they land on the wrong card.
  GameObject* c = nullptr;
  const Vec2 left{-150, 64}, right{150, 64}, middle{0, 64}, size{260, kButtonHeight};

  GameObject& want = b.dialog(canvas, "WantToRate", "ENJOYING THE GAME?", "Tell us with a rating. It takes a second.",
                              icons.star, kGold, kGold, c);
  b.button(*c, "NoButton", {0.5f, 0}, left, size, "NOT NOW", L::Secondary, nullptr,
           [](InGameGUI& g) { g.yes_or_no(0); });
  b.button(*c, "YesButton", {0.5f, 0}, right, size, "YES!", L::Primary, nullptr, [](InGameGUI& g) { g.yes_or_no(1); });
  b.gui.want_to_rate = want;

  GameObject& rate = b.dialog(canvas, "RateUsPanel", "RATE US", "Five stars keep new missions coming.", nullptr,
                              kGold, kGold, c);
  // The dialog was built without a glyph and the stars take its place at -64. Their centres run
  // from -120 to 120 in steps of 60, and at 52 wide they leave 8 between them.
  for (int i = 0; i < 5; ++i)
    b.icon(*c, ("Star" + std::to_string(i)).c_str(), icons.star, {0.5f, 1}, {-120.0f + 60.0f * static_cast<float>(i), -64},
           52, kGold);
  // GiftOkPressed receives the panel its button belongs to, so one operation serves this dialog
  // and NotEnoughPanel. The listener keeps its own copy of the reference.
  engine::ObjectRef rate_ref(rate);
  b.button(*c, "CloseButton", {0.5f, 0}, left, size, "CLOSE", L::Secondary, nullptr,
           [rate_ref](InGameGUI& g) { g.GiftOkPressed(rate_ref); });
  b.button(*c, "RateButton", {0.5f, 0}, right, size, "RATE NOW", L::Primary, icons.star,
           [](InGameGUI& g) { g.rate_us_pressed(); });
  b.gui.rate_us_panel = rate;

  GameObject& share = b.dialog(canvas, "ShareUsPanel", "SHARE THE GAME", "Share it with a friend and get 100 coins.",
                               icons.share, kTeam, kTeam, c);
  b.button(*c, "CloseButton", {0.5f, 0}, left, size, "CLOSE", L::Secondary, nullptr,
           [](InGameGUI& g) { g.share_close_btn(); });
  b.button(*c, "ShareButton", {0.5f, 0}, right, size, "SHARE", L::Primary, icons.share,
           [](InGameGUI& g) { g.share_game(); });
  b.gui.share_us_panel = share;

  GameObject& added = b.dialog(canvas, "ShareAddedCoins", "+100 COINS", "Thanks for sharing!", icons.coin,
                               Color::white(), kGold, c);
  b.button(*c, "OkButton", {0.5f, 0}, middle, size, "OK", L::Primary, nullptr,
           [](InGameGUI& g) { g.ok_pressed_share_added_coins(); });
  b.gui.share_added_coins = added;

  GameObject& doubled = b.dialog(canvas, "DoubledPanel", "COINS DOUBLED", "", nullptr, kGold, kGold, c);
  // A coin either side of the amount keeps it centred whatever its length.
  GameObject& amount = ui::node(b.w, "Amount", *c, {0.5f, 1}, {0, -212}, {500, 80});
  b.icon(amount, "CoinLeft", icons.coin, {0.5f, 0.5f}, {-175, 0}, 60);
  b.icon(amount, "CoinRight", icons.coin, {0.5f, 0.5f}, {175, 0}, 60);
  b.gui.double_coins_text =
      b.text(amount, "DoubleCoinsText", {0.5f, 0.5f}, {0, 0}, {320, 76}, "0", 60, TextAnchor::MiddleCenter, kGold, true);
  // With no glyph the title moves up from dialog()'s -146 to -92, leaving the middle to the amount
  // at -212. The result of find is used unchecked because dialog() has just made the Title.
  c->find("Title")->get<RectTransform>()->anchored_position = {0, -92};
  b.button(*c, "OkButton", {0.5f, 0}, middle, size, "OK", L::Primary, nullptr,
           [](InGameGUI& g) { g.ok_pressed_doubled(); });
  b.gui.doubled_panel = doubled;

  GameObject& reward = b.dialog(canvas, "RewardPanel", "REWARD RECEIVED", "Your supplies have been topped up.",
                                icons.medic, kMedic, kStore, c);
  b.button(*c, "OkButton", {0.5f, 0}, middle, size, "OK", L::Primary, nullptr,
           [](InGameGUI& g) { g.close_reward_panel(); });
  b.gui.reward_panel = reward;

  GameObject& poor = b.dialog(canvas, "NotEnoughPanel", "NOT ENOUGH COINS",
                              "Win missions or share the game to earn more.", icons.coin, Color::white(), kGold, c);
  engine::ObjectRef poor_ref(poor);
  b.button(*c, "OkButton", {0.5f, 0}, middle, size, "OK", L::Primary, nullptr,
           [poor_ref](InGameGUI& g) { g.GiftOkPressed(poor_ref); });
  b.gui.not_enough_panel = poor;
}

}  // namespace

HudPanels build_hud_panels(World& world, GameObject& canvas, InGameGUI& gui, bool team_deathmatch) {
  // The level number and the translations are read once, here, so the panels keep this text if
  // either changes later. The dot is written as its two UTF-8 bytes, and the space after it ends
  // the hex escape; a letter from a to f in that place would be read as part of it.
  Builder b{world, gui, engine::Ref<InGameGUI>(gui), team_deathmatch,
            frontend::Localization::instance().tr("LEVEL") + " " + std::to_string(GameManager::level_no) +
                "  \xC2\xB7  " + frontend::Localization::instance().tr(team_deathmatch ? "TEAM DEATHMATCH" : "CAMPAIGN")};
  HudPanels out;
  World::Batch batch(world);
  // Later siblings draw over earlier ones, so the order counts: the store comes after the pause
  // panel it opens over, and the dialogs come last so that NotEnoughPanel can show above the
  // store.
  build_pause(b, canvas, out);
  build_success(b, canvas, out);
  build_fail(b, canvas, out);
  // The scratch card has no game yet: an empty card the tally only ever hides.
  GameObject& scratch = b.screen(canvas, "ScratchPanel");
  b.card(scratch, {720, 460}, kGold);
  gui.scrath_panel = scratch;
  build_store(b, canvas, out);
  build_dialogs(b, canvas);
  return out;
}

}  // namespace scenes::mission1
