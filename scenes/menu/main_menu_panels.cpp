/*
 * Builds the main menu's panels on one canvas and connects them to the menu controller. A Builder
 * carries the Kit, the menu and a Ref to it through the build functions; each of these lays out a
 * screen or a group of dialogs, gives it a MenuPanel with its back button and stores the root in a
 * field of the menu. Button presses call the controller through the Ref. The order matters: the
 * store is given the main, level selection and armory panels by reading the menu's fields, so
 * those must be built first.
 */
#include "scenes/menu/main_menu_panels.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "frontend/main_menu_1.h"
#include "frontend/menu_panel.h"
#include "frontend/sprite_switch.h"
#include "frontend/store_selection.h"
#include "frontend/volume_slider.h"
#include "scenes/menu/armory_panels.h"
#include "scenes/menu/level_selection_panel.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/store_screen.h"
#include "scenes/ui_kit.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TextAnchor;


// Lives on the stack of build_main_menu_panels and is gone when the build ends. Listeners
// therefore capture values and Refs, never the Builder itself.
struct Builder {
  Kit k;
  main_menu_1& menu;
  engine::Ref<main_menu_1> ref;

  // A button action that reaches the controller while it exists.
  std::function<void()> on(std::function<void(main_menu_1&)> fn) const {
    // The Ref and the action are copied into the closure, and the Ref is tested at each press, so
    // a press after the controller is gone does nothing.
    return [r = ref, fn = std::move(fn)] {
      if (main_menu_1* m = r.get()) fn(*m);
    };
  }

  // A null back leaves the panel without a back button. Full screens use layer 0; dialogs that
  // open over them pass 10 or 11.
  void panel(GameObject& root, Button* back, int layer = 0) {
    auto& p = root.add<MenuPanel>();
    if (back) p.back_button = *back;
    p.layer = layer;
  }

  // Places the three counters leftwards from the parent's top right corner, 184 apart: -116, -300,
  // -484. The y of -52 is the middle of the 104 high header bar, and the main panel uses the same
  // offsets without a bar.
  void counters(GameObject& parent) {
    const MenuArt& art = MenuArt::get();
    k.counter(parent, "Coins", {1, 1}, {-116, -52}, value_type::coins, art.coin, Color::white());
    k.counter(parent, "MedicKits", {1, 1}, {-300, -52}, value_type::medic, art.medic, kMedic);
    k.counter(parent, "AirStrikes", {1, 1}, {-484, -52}, value_type::airstrike, art.jet, Color::white());
  }

  // A screen's header: BACK at the top left, the title beside it, the counters right.
  Button& header(GameObject& root, const std::string& title, std::function<void()> back) {
    // Created with width 0 and its pivot on the top edge. Once the anchors below span 0 to 1, a
    // width of 0 means exactly as wide as the parent, with the height still 104.
    GameObject& bar = k.node(root, "Header", {0.5f, 1}, {0, 0}, {0, 104}, {0.5f, 1});
    auto* rt = bar.get<engine::ui::RectTransform>();
    rt->anchor_min = {0, 1};
    rt->anchor_max = {1, 1};
    bar.add<engine::ui::Image>().color = Color(0.04f, 0.05f, 0.08f, 0.9f);
    // Centred at 128 and 200 wide, so it ends at 228; the title starts at 256 and ends at 686.
    Button& b = k.button(bar, "BackButton", {0, 0.5f}, {128, 0}, {200, 66}, "BACK", Look::Secondary,
                         MenuArt::get().back, std::move(back));
    // Between BACK and the counters, whatever the language.
    k.text(bar, "Title", {0, 0.5f}, {256 + 215, 0}, {430, 70}, title, 40, TextAnchor::MiddleLeft, ui::kText, true)
        .best_fit = true;
    counters(bar);
    // Returned so that the caller can register it with the screen's MenuPanel, which is added
    // after the content.
    return b;
  }
};

// Builds the start screen: brand and counters along the top, the play column at the left, the
// round buttons in the bottom corner.
void build_main(Builder& b, GameObject& canvas) {
  const MenuArt& art = MenuArt::get();
  Kit& k = b.k;
  GameObject& root = k.node(canvas, "MainMenuPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.get<engine::ui::RectTransform>()->stretch();
  GameObject& shade = k.node(root, "Vignette", {0, 0.5f}, {0, 0}, {900, 0}, {0, 0.5f});
  // The anchors span the full height at the left edge, so the strip is 900 wide and as tall as the
  // panel.
  auto* srt = shade.get<engine::ui::RectTransform>();
  srt->anchor_min = {0, 0};
  srt->anchor_max = {0, 1};
  auto& shade_img = shade.add<engine::ui::Image>();
  shade_img.sprite = art.vignette;
  // The shade lies over a large part of the screen and must not take presses.
  shade_img.raycast_target = false;

  // The pivot is at the left middle, so 60 is the brand's left edge. The children are placed by
  // their centres: 76 + 220 starts a name 440 wide at 76.
  GameObject& brand = k.node(root, "Brand", {0, 1}, {60, -56}, {520, 70}, {0, 0.5f});
  k.icon(brand, "Badge", art.badge, {0, 0.5f}, {30, 0}, 56, ui::kAccent);
  k.text(brand, "Name", {0, 0.5f}, {76 + 220, 0}, {440, 60}, "RAVELIN STRIKE", 38, TextAnchor::MiddleLeft, ui::kText,
         true);
  b.counters(root);

  GameObject& column = k.node(root, "Column", {0, 0.5f}, {80, 10}, {470, 520}, {0, 0.5f});
  k.text(column, "Mode", {0, 1}, {235, -30}, {470, 34}, "CAMPAIGN", 24, TextAnchor::MiddleLeft, ui::kAccent, true);
  // The menu keeps this text so that it can replace the initial level.
  b.menu.level_text = k.text(column, "LevelText", {0, 1}, {235, -84}, {470, 70}, "LEVEL 1", 64,
                             TextAnchor::MiddleLeft, ui::kText, true);
  k.button(column, "PlayButton", {0, 1}, {235, -196}, {470, 116}, "PLAY", Look::Primary, art.play,
           b.on([](main_menu_1& m) { m.play_btn_presssed(); }));
  // Two of these fit side by side in the 470 wide column: centred at 113 and 357 they leave 357 -
  // 113 - 227 = 17 between them.
  const Vec2 size{227, kButtonHeight};
  k.button(column, "MissionsButton", {0, 1}, {113, -310}, size, "MISSIONS", Look::Secondary, art.badge,
           b.on([](main_menu_1& m) { m.CompaignButtonPressed(); }));
  k.button(column, "ModesButton", {0, 1}, {357, -310}, size, "MODES", Look::Secondary, art.person,
           b.on([](main_menu_1& m) { m.open_map_selection(); }));
  k.button(column, "ArmoryButton", {0, 1}, {113, -404}, size, "ARMORY", Look::Secondary, art.wrench,
           b.on([](main_menu_1& m) { m.weapon_open(); }));
  k.button(column, "StoreButton", {0, 1}, {357, -404}, size, "STORE", Look::Store, art.cart,
           b.on([](main_menu_1& m) { m.store_open(0); }));

  // Anchored and pivoted at the bottom left corner. The buttons stand 120 apart, and at a diameter
  // of 84 that leaves gaps of 36 for the captions to spread into.
  GameObject& corner = k.node(root, "Corner", {0, 0}, {80, 70}, {400, 100}, {0, 0});
  k.round_button(corner, "SettingsButton", {0, 0.5f}, {44, 10}, 84, art.gear, "SETTINGS",
                 b.on([](main_menu_1& m) { m.setting_btn_pressed(); }));
  k.round_button(corner, "LanguageButton", {0, 0.5f}, {164, 10}, 84, art.globe, "LANGUAGE",
                 b.on([](main_menu_1& m) { m.language_change(); }));
  Button& exit = k.round_button(corner, "ExitButton", {0, 0.5f}, {284, 10}, 84, art.power, "EXIT",
                                b.on([](main_menu_1& m) { m.exit(); }));
  // The start screen has no BACK, so EXIT is registered in its place and the panel's back action
  // is m.exit().
  b.panel(root, &exit);
  // build_progression reads this field for the store, so this panel has to be built before it.
  b.menu.main_menu_panel = root;
}

// Builds the settings card: two audio rows from one lambda, a language row and BACK. The rows are
// 96 high and 108 apart (-236, -344, -452), which leaves 12 between them.
void build_settings(Builder& b, GameObject& canvas) {
  const MenuArt& art = MenuArt::get();
  Kit& k = b.k;
  GameObject& root = k.screen(canvas, "SettingsPanel");
  GameObject& c = k.card(root, {860, 600}, ui::kAccent);
  k.icon(c, "Icon", art.gear, {0.5f, 1}, {0, -62}, 64, ui::kAccent);
  k.text(c, "Title", {0.5f, 1}, {0, -134}, {780, 60}, "SETTINGS", 48, TextAnchor::MiddleCenter, ui::kText, true);
  k.divider(c, -176, 760);

  // A toggle with the setting's picture, its name and its volume slider.
  auto audio_row = [&](const char* name, float y, const char* caption, bool music) -> engine::ui::Slider& {
    GameObject& row = k.tile(c, name, {0.5f, 1}, {0, y}, {760, 96});
    // No action is passed here, because the listener needs a reference to the button and that
    // exists just after this call.
    Button& toggle = k.round_button(row, "Toggle", {0, 0.5f}, {56, 0}, 70, music ? art.music_on : art.sound_on, "",
                                    nullptr);
    auto& sw = toggle.game_object().add<sprite_switch>();
    sw.image_1 = music ? art.music_on : art.sound_on;
    sw.image_2 = music ? art.music_off : art.sound_off;
    // The picture is the child that round_button names "Icon". The switch needs that exact name
    // and an Image on it.
    sw.image_com = *toggle.game_object().find("Icon")->get<engine::ui::Image>();
    sw.is_music = music;
    engine::ObjectRef toggle_ref(toggle.game_object());
    // The flag is captured by value, so the listener does not depend on this lambda's locals. The
    // handler receives the toggle's object, looked up at the time of the press.
    toggle.on_click().add_listener(b.on([toggle_ref, music](main_menu_1& m) {
      if (music)
        m.music_clicked(toggle_ref.get());
      else
        m.sound_clicked(toggle_ref.get());
    }));
    k.text(row, "Caption", {0, 0.5f}, {114 + 100, 0}, {200, 40}, caption, 26, TextAnchor::MiddleLeft, ui::kText, true);
    // Anchored to the right: 36 of margin plus half the width of 400. The slider is returned
    // because each row gets a different setting component.
    return k.slider(row, "Slider", {1, 0.5f}, {-36 - 200, 0}, 400, ui::kAccent);
  };
  engine::ui::Slider& music = audio_row("MusicRow", -236, "MUSIC", true);
  engine::ui::Slider& sound = audio_row("EffectsRow", -344, "EFFECTS", false);
  auto& music_setting = music.game_object().add<music_value>();
  // on_slider_change takes no value, so the component must know its slider before the listener
  // below can be of use.
  music_setting.sen_slider = music;
  engine::Ref<music_value> music_ref(music_setting);
  // The new value passed by the event is ignored. The Ref guards against the component being
  // removed while the slider remains.
  music.on_value_changed().add_listener([music_ref](float) {
    if (music_value* v = music_ref.get()) v->on_slider_change();
  });
  auto& sound_setting = sound.game_object().add<sound_value>();
  sound_setting.sen_slider = sound;
  engine::Ref<sound_value> sound_ref(sound_setting);
  sound.on_value_changed().add_listener([sound_ref](float) {
    if (sound_value* v = sound_ref.get()) v->on_slider_change();
  });

  GameObject& lang = k.tile(c, "LanguageRow", {0.5f, 1}, {0, -452}, {760, 96});
  k.icon(lang, "Icon", art.globe, {0, 0.5f}, {56, 0}, 46, ui::kMuted);
  k.text(lang, "Caption", {0, 0.5f}, {114 + 100, 0}, {200, 40}, "LANGUAGE", 26, TextAnchor::MiddleLeft, ui::kText,
         true);
  k.text(lang, "Current", {0, 0.5f}, {330 + 100, 0}, {200, 40}, "LANGUAGE_NAME", 26, TextAnchor::MiddleLeft,
         ui::kAccent, true);
  k.button(lang, "ChangeButton", {1, 0.5f}, {-36 - 110, 0}, {220, 64}, "CHANGE", Look::Secondary, nullptr,
           b.on([](main_menu_1& m) { m.language_change(); }));

  // BACK is both the visible button and the panel's registered back action, so the two leave the
  // settings in the same way.
  Button& back = k.button(c, "BackButton", {0.5f, 0}, {0, 58}, {300, kButtonHeight}, "BACK", Look::Primary, art.back,
                          b.on([](main_menu_1& m) { m.back_of_setting_pressed(); }));
  b.panel(root, &back);
  b.menu.setting_menu_panel = root;
}

// Builds one button per language in two columns, each with a tick mark that starts hidden.
void build_languages(Builder& b, GameObject& canvas) {
  const MenuArt& art = MenuArt::get();
  Kit& k = b.k;
  GameObject& root = k.screen(canvas, "LanguagesPanel");
  GameObject& c = k.card(root, {820, 560}, kTeam);
  k.icon(c, "Icon", art.globe, {0.5f, 1}, {0, -62}, 64, kTeam);
  k.text(c, "Title", {0.5f, 1}, {0, -134}, {760, 60}, "LANGUAGE", 48, TextAnchor::MiddleCenter, ui::kText, true);
  k.body(c, "Body", {0.5f, 1}, {0, -184}, {740, 36}, "Choose the language of the game.", 24);
  int i = 0;
  for (const frontend::Language& l : frontend::Localization::languages()) {
    // Even positions go left and odd ones right, and the integer division i / 2 gives the row. For
    // i = 3 that is x = 180, y = -262 - 96 = -358.
    const float x = i % 2 == 0 ? -180.0f : 180.0f;
    const float y = -262.0f - 96.0f * static_cast<float>(i / 2);
    // The language's own index goes to the controller and into the button's name, while i serves
    // the layout alone; the two need not be equal.
    const int index = l.index;
    Button& button = k.button(c, ("Language" + std::to_string(index)).c_str(), {0.5f, 1}, {x, y},
                              {330, kButtonHeight}, l.name, Look::Secondary, nullptr,
                              b.on([index](main_menu_1& m) { m.language_selection_panel(index); }));
    auto& mark = k.icon(button.game_object(), "Current", art.tick, {1, 0.5f}, {-40, 0}, 30, ui::kAccent);
    mark.game_object().set_active(false);
    // Marks are appended in the order in which the languages are listed.
    b.menu.language_marks.emplace_back(mark.game_object());
    ++i;
  }
  Button& back = k.button(c, "BackButton", {0.5f, 0}, {0, 58}, {300, kButtonHeight}, "BACK", Look::Primary, art.back,
                          b.on([](main_menu_1& m) { m.Cross_language_Panel(); }));
  b.panel(root, &back);
  b.menu.languages_panel = root;
}

// The battle: the campaign at the player's level, or team deathmatch.
void build_modes(Builder& b, GameObject& canvas) {
  // Two cards come from one lambda and differ in colour, picture, texts and mode number.
  const MenuArt& art = MenuArt::get();
  Kit& k = b.k;
  GameObject& root = k.screen(canvas, "MapSelection", Color(0.02f, 0.03f, 0.05f, 0.55f));
  Button& back = b.header(root, "CHOOSE YOUR BATTLE", b.on([](main_menu_1& m) { m.back_of_Map_selection_pressed(); }));
  auto mode_card = [&](const char* name, float x, Color accent, const engine::SpritePtr& glyph, const char* title,
                       const char* line, const char* caption, int mode) {
    // The cards are 500 wide and centred at -270 and 270, so there are 40 between them. They sit
    // 50 below the middle to make room for the header.
    GameObject& c = k.card(root, {500, 480}, accent, name, {x, -50});
    GameObject& badge = k.node(c, "Badge", {0.5f, 1}, {0, -96}, {124, 124});
    auto& disc = badge.add<engine::ui::Image>();
    disc.sprite = ui::Art::get().disc;
    disc.color = Color(accent.r, accent.g, accent.b, 0.22f);
    // The disc is decoration and lets presses through.
    disc.raycast_target = false;
    k.icon(badge, "Glyph", glyph, {0.5f, 0.5f}, {0, 0}, 70, accent);
    k.text(c, "Title", {0.5f, 1}, {0, -200}, {460, 56}, title, 40, TextAnchor::MiddleCenter, ui::kText, true);
    k.body(c, "Body", {0.5f, 1}, {0, -270}, {420, 80}, line, 22);
    // The mode is captured by value: 0 starts the campaign and 1 team deathmatch.
    k.button(c, "PlayButton", {0.5f, 0}, {0, 62}, {380, 90}, caption, Look::Primary, art.play,
             b.on([mode](main_menu_1& m) { m.ModeSelected(mode); }));
  };
  mode_card("CampaignCard", -270, ui::kAccent, art.badge, "CAMPAIGN",
            "Clear wave after wave of soldiers and climb the ladder of levels.", "PLAY", 0);
  mode_card("TeamCard", 270, kTeam, art.person, "TEAM DEATHMATCH",
            "Fight beside three squadmates. The first team to 40 kills wins.", "PLAY", 1);
  b.panel(root, &back);
  b.menu.MapSelection = root;
}

void build_exit_flow(Builder& b, GameObject& canvas) {
  const MenuArt& art = MenuArt::get();
  Kit& k = b.k;
  // All three dialogs below share this pointer. Each k.dialog call points it at the new dialog's
  // card, so a dialog's buttons must be added before the next call.
  GameObject* c = nullptr;
  GameObject& rate = k.dialog(canvas, "RateUsPanel", "LEAVING ALREADY?",
                              "If you enjoy Ravelin Strike, a rating helps us make more missions.", art.star, kGold,
                              kGold, c, {800, 440});
  // The three buttons have different widths but equal gaps: they span -360 to -140, -120 to 100
  // and 120 to 360.
  Button& stay = k.button(*c, "StayButton", {0.5f, 0}, {-250, 64}, {220, kButtonHeight}, "STAY", Look::Secondary,
                          nullptr, b.on([](main_menu_1& m) { m.close_rate_us_panel(); }));
  k.button(*c, "QuitButton", {0.5f, 0}, {-10, 64}, {220, kButtonHeight}, "QUIT", Look::Danger, art.power,
           b.on([](main_menu_1& m) { m.quit_pressed(); }));
  k.button(*c, "RateButton", {0.5f, 0}, {240, 64}, {240, kButtonHeight}, "RATE US", Look::Primary, art.star,
           b.on([](main_menu_1& m) { m.rate_us_btn_pressed(); }));
  // STAY is the back action, so backing out of this dialog keeps the player in the game.
  b.panel(rate, &stay, 10);
  b.menu.rate_us_panel = rate;

  GameObject& want = k.dialog(canvas, "WantToRate", "ENJOYING THE GAME?", "Tell us with a rating. It takes a second.",
                              art.star, kGold, kGold, c);
  Button& no = k.button(*c, "NoButton", {0.5f, 0}, {-150, 64}, {260, kButtonHeight}, "NOT NOW", Look::Secondary,
                        nullptr, b.on([](main_menu_1& m) { m.yes_or_no(0); }));
  k.button(*c, "YesButton", {0.5f, 0}, {150, 64}, {260, kButtonHeight}, "YES!", Look::Primary, nullptr,
           b.on([](main_menu_1& m) { m.yes_or_no(1); }));
  // NOT NOW is the back action, so backing out gives the same answer as declining, yes_or_no(0).
  // The layer is one above that of the other two dialogs.
  b.panel(want, &no, 11);
  b.menu.want_to_rate = want;

  GameObject& reward = k.dialog(canvas, "RewardPanel", "REWARD RECEIVED", "Your supplies have been topped up.",
                                art.medic, kMedic, kGreen, c);
  Button& ok = k.button(*c, "OkButton", {0.5f, 0}, {0, 64}, {260, kButtonHeight}, "OK", Look::Primary, nullptr,
                        b.on([](main_menu_1& m) { m.close_reward_panel(); }));
  // With a single button, OK serves as the back action too.
  b.panel(reward, &ok, 10);
  b.menu.reward_panel = reward;
}

// Builds the level selection, the armory and the store in that order, because the later ones refer
// to the earlier ones.
void build_progression(Builder& b, GameObject& canvas) {
  // The lambda lends Builder::header to a builder that does not know the Builder type. It captures
  // b by reference, so it is valid during the build and must not be stored.
  build_level_selection(b.k, canvas, b.menu, [&b](GameObject& root, const std::string& title, std::function<void()> back)
                            -> Button& { return b.header(root, title, std::move(back)); });

  // The armory returns to level selection, and the store to both.
  build_armory_panels(b.k, canvas, b.menu,
                      [&b](GameObject& root, const std::string& title, std::function<void()> back) -> Button& {
                        return b.header(root, title, std::move(back));
                      });
  // The store is built by its own function and knows nothing of the menu, so its links to the
  // other panels are set here by hand.
  StoreScreen store = build_store_screen(b.k.w, canvas);
  store.store->MainMenuPanel = b.menu.main_menu_panel;
  store.store->LevelSelectionPanel = b.menu.level_selection_panel;
  // Filled in by build_armory_panels just above, so that call cannot move below this line.
  store.store->WeaponSelectionPanel = b.menu.Weapon_Selection;
  b.panel(*store.root, store.back_button);
  // The store's message is a dialog within the store, hence its own MenuPanel with OK as the back
  // action and the dialogs' layer of 10.
  b.panel(*store.message, store.ok_button, 10);
  b.menu.store_panel = *store.root;
}

}  // namespace

// The main panel comes first and the progression later because of the fields the store reads. The
// Builder ends with this function; what remains are the objects on the canvas, the menu's fields
// and the listeners with their Refs.
void build_main_menu_panels(engine::World& world, GameObject& canvas, main_menu_1& menu) {
  Builder b{Kit(world), menu, engine::Ref<main_menu_1>(menu)};
  build_main(b, canvas);
  build_settings(b, canvas);
  build_languages(b, canvas);
  build_modes(b, canvas);
  build_progression(b, canvas);
  build_exit_flow(b, canvas);
}

}  // namespace scenes::menu
