/*
 * Builds one root with two full-size views, the mission tiles and the level grid, and a notice
 * dialog. The builders create objects through the Kit and hand them to controller components:
 * mission_sel_locking gets the open and locked faces of the tiles, level_next_controller gets the
 * slots, locks and texts of the grid. Presses reach the menu, or the grid's controller for the
 * arrows, through a Ref that is checked at the time of the press. The notice is built after the
 * grid and then wired into the video button, which is found by name. The finished objects end up
 * in the menu's fields.
 */
#include "scenes/menu/level_selection_panel.h"

#include <string>

#include "ads/banner_handler_script.h"
#include "ads/reward_video_interface.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_pulse.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/main_menu_1.h"
#include "frontend/menu_panel.h"
#include "frontend/mission_sel_locking.h"
#include "frontend/page_turn.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/ui_kit.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TextAnchor;

// Fifteen slots make a page, so the 495 levels of a mission take 33 pages, the count in the
// initial page text.
constexpr int kColumns = 5;
constexpr int kRows = 3;
// The pitch is measured between slot centres: it leaves 200 - 170 = 30 between columns and 138 -
// 116 = 22 between rows.
constexpr Vec2 kSlot{170, 116};
constexpr Vec2 kPitch{200, 138};

// These four arrays are indexed by the zero-based mission number, which build_tiles runs from 0 to
// 2, so each needs an entry per mission.
const Color kMissionColours[] = {{0.96f, 0.58f, 0.13f, 1}, {0.36f, 0.55f, 0.9f, 1}, {0.86f, 0.3f, 0.3f, 1}};
const char* const kMissionNames[] = {"MISSION 1", "MISSION 2", "MISSION 3"};
const char* const kMissionLevels[] = {"LEVELS 1-495", "LEVELS 496-990", "LEVELS 991-1485"};
const char* const kMissionLocks[] = {"", "CLEAR MISSION 1 TO UNLOCK", "CLEAR MISSION 2 TO UNLOCK"};

// Lives on the stack of build_level_selection and holds references, so a listener must not capture
// it. Listeners take the result of on() or a Ref of their own.
struct Parts {
  Kit& k;
  main_menu_1& menu;
  engine::Ref<main_menu_1> ref;
  const HeaderFn& header;

  // Copies the Ref and the action into the closure, so the result can outlive Parts and does
  // nothing once the menu is gone.
  std::function<void()> on(std::function<void(main_menu_1&)> fn) const {
    return [r = ref, fn = std::move(fn)] {
      if (main_menu_1* m = r.get()) fn(*m);
    };
  }
};

// The layer is left at its default here; the notice, which needs another one, adds its MenuPanel
// by hand.
void menu_panel(GameObject& root, Button& back) {
  auto& p = root.add<MenuPanel>();
  p.back_button = back;
}

// A disc with a glyph or a number, as the battle cards carry theirs.
GameObject& badge(Kit& k, GameObject& parent, Vec2 pos, float size, Color accent) {
  // Anchored to the parent's top centre, so a negative y moves the badge down into the card.
  GameObject& b = k.node(parent, "Badge", {0.5f, 1}, pos, {size, size});
  auto& disc = b.add<engine::ui::Image>();
  disc.sprite = ui::Art::get().disc;
  disc.color = Color(accent.r, accent.g, accent.b, 0.22f);
  // Neither the disc nor the rim takes presses, so the badge does not get in the way of the card's
  // own button.
  disc.raycast_target = false;
  auto& rim = k.node(b, "Rim", {0.5f, 0.5f}, {0, 0}, {size, size}).add<engine::ui::Image>();
  rim.sprite = ui::Art::get().ring;
  rim.color = Color(accent.r, accent.g, accent.b, 0.7f);
  rim.raycast_target = false;
  return b;
}

// One mission: a card that opens its levels, its open face and its lock.
void mission_tile(Parts& p, GameObject& row, int m, mission_sel_locking& locks) {
  const MenuArt& art = MenuArt::get();
  Kit& k = p.k;
  const Color accent = kMissionColours[m];
  const std::string name = "Mission" + std::to_string(m + 1);
  // The middle mission sits at x = 0: m = 0, 1, 2 gives -390, 0, 390. With cards 360 wide that
  // leaves gaps of 30.
  GameObject& c = k.card(row, {360, 430}, accent, name.c_str(), {(static_cast<float>(m) - 1) * 390, 0});
  auto& button = c.add<Button>();
  button.target_graphic = *c.get<engine::ui::Image>();
  // The mission number is captured by value and passed on zero-based; the + 1 is for names and
  // labels alone.
  button.on_click().add_listener(p.on([m](main_menu_1& menu) { menu.MissionSelected(m); }));
  GameObject& b = badge(k, c, {0, -104}, 132, accent);
  k.text(b, "Number", {0.5f, 0.5f}, {0, 0}, {120, 100}, std::to_string(m + 1), 64, TextAnchor::MiddleCenter,
         ui::kText, true);
  k.text(c, "Title", {0.5f, 1}, {0, -212}, {320, 52}, kMissionNames[m], 38, TextAnchor::MiddleCenter, ui::kText, true)
      .best_fit = true;
  k.text(c, "Levels", {0.5f, 1}, {0, -256}, {320, 32}, kMissionLevels[m], 22, TextAnchor::MiddleCenter, ui::kMuted,
         true);

  // This looks like a button but is just a picture: the whole card is the button, and the pill
  // lets presses through to it.
  GameObject& open = k.node(c, "Open", {0.5f, 0}, {0, 70}, {280, 70});
  auto& pill = ui::panel_image(open, ui::Art::get().pill, accent, 16);
  pill.raycast_target = false;
  k.icon(open, "Icon", art.play, {0, 0.5f}, {44, 0}, 30, kInk);
  // Positions are centres, so a left edge is written as edge plus half the width: 70 + 95 puts a
  // label 190 wide between 70 and 260 of the 280 wide pill.
  k.text(open, "Label", {0, 0.5f}, {70 + 95, 0}, {190, 56}, "SELECT LEVEL", 24, TextAnchor::MiddleCenter, kInk, true)
      .best_fit = true;

  // The cover has the card's full size and starts hidden, while the open face starts visible.
  GameObject& lock = k.node(c, "Locked", {0.5f, 0.5f}, {0, 0}, {360, 430});
  ui::panel_image(lock, ui::Art::get().rounded, Color(0.02f, 0.03f, 0.04f, 0.78f), 16);
  k.icon(lock, "Icon", art.lock, {0.5f, 0}, {0, 130}, 64, ui::kMuted);
  k.text(lock, "Label", {0.5f, 0}, {0, 84}, {300, 36}, "LOCKED", 28, TextAnchor::MiddleCenter, ui::kText, true);
  k.body(lock, "Line", {0.5f, 0}, {0, 46}, {300, 30}, kMissionLocks[m], 18);
  lock.set_active(false);

  // Both lists grow together, so index m means the same mission in each. Tiles must be built in
  // mission order for this to hold.
  locks.mission_unlocked.emplace_back(open);
  locks.mission_locked.emplace_back(lock);
}

// Builds the first view of the panel. The header returns its BACK button, which is kept until the
// end and given to the view's MenuPanel.
GameObject& build_tiles(Parts& p, GameObject& root) {
  const MenuArt& art = MenuArt::get();
  Kit& k = p.k;
  GameObject& view = k.node(root, "MissionTiles", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The node is created with zero size because stretching makes it follow its parent instead.
  view.get<engine::ui::RectTransform>()->stretch();
  Button& back = p.header(view, "SELECT MISSION", p.on([](main_menu_1& m) { m.back_of_level_selection_pressed(); }));
  GameObject& row = k.node(view, "Tiles", {0.5f, 0.5f}, {0, 40}, {1170, 430});
  auto& locks = row.add<mission_sel_locking>();
  for (int m = 0; m < 3; ++m) mission_tile(p, row, m, locks);

  // The battle choice, as the menu offers it: the campaign at the unlocked level, or
  // team deathmatch.
  GameObject& modes = k.node(view, "Modes", {0.5f, 0}, {0, 146}, {1000, 70});
  k.text(modes, "Caption", {0, 0.5f}, {150, 0}, {300, 40}, "OR JUMP STRAIGHT IN", 22, TextAnchor::MiddleLeft, ui::kMuted,
         true)
      .best_fit = true;
  // The two buttons fill the rest of the 1000 wide row: this one runs from 330 to 630, the next
  // from 650 to 1000. The numbers 0 and 1 passed to ModeSelected are the same as on the cards of
  // the mode screen.
  k.button(modes, "CampaignButton", {0, 0.5f}, {330 + 150, 0}, {300, 66}, "CAMPAIGN", Look::Primary, art.play,
           p.on([](main_menu_1& m) { m.ModeSelected(0); }));
  k.button(modes, "TeamButton", {0, 0.5f}, {650 + 175, 0}, {350, 66}, "TEAM DEATHMATCH", Look::Secondary, art.person,
           p.on([](main_menu_1& m) { m.ModeSelected(1); }));
  menu_panel(view, back);
  p.menu.mission_tiles = view;
  return view;
}

// One slot of the grid: the level's button (number, highlight, pulse) and its lock.
void level_slot(Parts& p, GameObject& page, int i, level_next_controller& grid) {
  Kit& k = p.k;
  // Slots count from 1, so 1 is taken off before dividing: i = 7 gives column 1, row 1, and i = 15
  // gives column 4, row 2.
  const int col = (i - 1) % kColumns, row = (i - 1) / kColumns;
  // Centres the grid on the page, with row 0 at the top. Slot 1 lands at (-400, 138), slot 7 at
  // (-200, 0) and slot 15 at (400, -138).
  const Vec2 pos{(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kPitch.x,
                 ((kRows - 1) * 0.5f - static_cast<float>(row)) * kPitch.y};

  GameObject& level = k.node(page, "Level" + std::to_string(i), {0.5f, 0.5f}, pos, kSlot);
  auto& face_img = ui::panel_image(level, ui::Art::get().rounded, kCard, 16);
  auto& button = level.add<Button>();
  button.target_graphic = face_img;
  engine::ObjectRef self(level);
  // The slot passes its own object and not i, because i is just a position on the page. The object
  // is held as a reference and looked up when pressed.
  button.on_click().add_listener(p.on([self](main_menu_1& m) { m.LevelButtonPressed(self.get()); }));
  auto& handler = level.add<LevelUnlockedHandler>();
  level.add<level_pulse>().set_enabled(false);
  // The first child holds the number and, second, the highlight marker.
  GameObject& face = k.node(level, "Face", {0.5f, 0.5f}, {0, 0}, kSlot);
  // The frame's image goes on the face itself and not on a child, which keeps the number as its
  // first child and the highlight as its second.
  auto& frame = face.add<engine::ui::Image>();
  frame.sprite = ui::Art::get().rounded;
  // Slicing with a border of 16 keeps the rounded corners in shape when the sprite is stretched to
  // the slot's size.
  frame.type = engine::ui::ImageType::Sliced;
  frame.border = engine::Vec4(16);
  frame.color = Color(1, 1, 1, 0.16f);
  frame.raycast_target = false;
  // The handler keeps the label. The number written here is the slot's position, which matches the
  // level on the first page of mission 1; the first slot of the second page would be level 16.
  handler.MyText = k.text(face, "Number", {0.5f, 0.5f}, {0, 6}, {150, 70}, std::to_string(i), 48,
                          TextAnchor::MiddleCenter, ui::kText, true);
  // The highlight: an accent wash over the face (the number shows through) and a tag.
  GameObject& mark = k.node(face, "Highlight", {0.5f, 0.5f}, {0, 0}, kSlot);
  ui::panel_image(mark, ui::Art::get().rounded, Color(ui::kAccent.r, ui::kAccent.g, ui::kAccent.b, 0.42f), 16)
      .raycast_target = false;
  GameObject& tag = k.node(mark, "Tag", {0.5f, 0}, {0, 0}, {110, 28});
  ui::panel_image(tag, ui::Art::get().pill, ui::kAccent, 12).raycast_target = false;
  k.text(tag, "Label", {0.5f, 0.5f}, {0, 0}, {104, 24}, "NEXT", 17, TextAnchor::MiddleCenter, kInk, true);
  mark.set_active(false);
  // Lands at index i, because build_grid has already put one element in front.
  grid.unlocked_levels.emplace_back(level);

  // The lock is a sibling of the level, not its child, so either can be shown without the other.
  // It shares the position and size, and therefore covers the level exactly.
  GameObject& lock = k.node(page, "Lock" + std::to_string(i), {0.5f, 0.5f}, pos, kSlot);
  ui::panel_image(lock, ui::Art::get().rounded, Color(0.03f, 0.04f, 0.05f, 0.82f), 16);
  auto& lock_button = lock.add<Button>();
  lock_button.on_click().add_listener(p.on([](main_menu_1& m) { m.LockButtonPressed(); }));
  k.icon(lock, "Icon", MenuArt::get().lock, {0.5f, 0.5f}, {0, 0}, 44, Color(1, 1, 1, 0.32f));
  lock.set_active(false);
  grid.locked_levels.emplace_back(lock);
}

GameObject& build_grid(Parts& p, GameObject& root) {
  const MenuArt& art = MenuArt::get();
  Kit& k = p.k;
  GameObject& view = k.node(root, "LevelGrid", {0.5f, 0.5f}, {0, 0}, {0, 0});
  view.get<engine::ui::RectTransform>()->stretch();
  view.add<engine::ui::Image>().color = Color::clear();  // a swipe anywhere on the grid
  // The grid starts hidden, so the panel opens on the mission tiles.
  view.set_active(false);
  Button& back = p.header(view, "SELECT LEVEL", p.on([](main_menu_1& m) { m.back_of_level_grid(); }));

  auto& grid = view.add<level_next_controller>();
  grid.mission_text = k.text(view, "Mission", {0.5f, 1}, {0, -146}, {600, 40}, "MISSION 1", 28,
                             TextAnchor::MiddleCenter, ui::kAccent, true);

  GameObject& page = k.node(view, "Pages", {0.5f, 0.5f}, {0, -12}, {kColumns * kPitch.x, kRows * kPitch.y});
  auto& animator = page.add<engine::anim::Animator>();
  animator.set_controller(page_turn::controller());
  // Unscaled time lets the page turn play even while game time is slowed or stopped.
  animator.update_mode = engine::anim::AnimatorUpdateMode::UnscaledTime;
  page.add<page_turn>().animator = animator;
  grid.PanelToOpen = page;
  // Slots are numbered from 1, so both lists need this element before the loop; without it slot 1
  // would sit at index 0 and each later one would be off by one.
  grid.unlocked_levels.emplace_back();  // element 0: the placeholder
  grid.locked_levels.emplace_back();
  for (int i = 1; i <= kColumns * kRows; ++i) level_slot(p, page, i, grid);

  engine::Ref<level_next_controller> g(grid);
  // The arrow's centre is at -500 - 70 = -570. With a width of 92 its inner edge is at -524, which
  // is 24 outside the page.
  k.round_button(view, "PrevButton", {0.5f, 0.5f}, {-kColumns * kPitch.x * 0.5f - 70, -12}, 92, art.back, "", [g] {
    if (level_next_controller* c = g.get()) c->pre_btn_click();
  });
  Button& next = k.round_button(view, "NextButton", {0.5f, 0.5f}, {kColumns * kPitch.x * 0.5f + 70, -12}, 92,
                                art.back, "", [g] {
                                  if (level_next_controller* c = g.get()) c->next_btn_click();
                                });
  // The same left-pointing picture serves both arrows; half a turn makes it point right.
  if (GameObject* icon = next.game_object().find("Icon"))
    icon->transform().set_local_euler_angles({0, 0, 180});
  grid.page_text = k.text(view, "Page", {0.5f, 0}, {0, 146}, {240, 34}, "1 / 33", 24, TextAnchor::MiddleCenter,
                          ui::kMuted, true);

  // A video for the next level: shown only while one is ready and a level is still locked.
  Button& video = k.button(view, "UnlockLevelVideo", {1, 0}, {-40 - 170, 64}, {340, 70}, "UNLOCK NEXT LEVEL",
                           Look::Store, art.play, nullptr);
  // Switched off while the component is added and its fields and listener are set, then on again
  // below. The grid view above it stays off throughout.
  video.game_object().set_active(false);
  auto& reward = video.game_object().add<reward_video_interface>();
  reward.IsUnlockLevels = true;
  reward.LevelSelection = view;
  engine::Ref<reward_video_interface> rref(reward);
  video.on_click().add_listener([rref] {
    if (reward_video_interface* r = rref.get()) r->double_coins_pressed();
  });
  video.game_object().set_active(true);

  menu_panel(view, back);
  p.menu.level_grid = view;
  return view;
}

}  // namespace

// The menu and header references are needed during the build, while the listeners keep just the
// Ref to the menu.
GameObject& build_level_selection(Kit& k, GameObject& canvas, main_menu_1& menu, const HeaderFn& header) {
  Parts p{k, menu, engine::Ref<main_menu_1>(menu), header};
  GameObject& root = k.screen(canvas, "LevelSelectionPanel", Color(0.02f, 0.03f, 0.05f, 0.62f));
  build_tiles(p, root);
  GameObject& grid = build_grid(p, root);

  // An output of k.dialog: it is set to the dialog's inner card, where the OK button goes.
  GameObject* card = nullptr;
  GameObject& notice = k.dialog(root, "LevelUnlockedPanel", "LEVEL UNLOCKED", "A new level is open. Good hunting.",
                                MenuArt::get().tick, kGreen, kGreen, card, {720, 420});
  Button& ok = k.button(*card, "OkButton", {0.5f, 0}, {0, 64}, {260, kButtonHeight}, "OK", Look::Primary, nullptr,
                        p.on([](main_menu_1& m) { m.close_level_reward(); }));
  auto& notice_panel = notice.add<MenuPanel>();
  notice_panel.back_button = ok;
  // The two views keep the default layer; the notice gets 10, as the dialogs of the main menu do.
  notice_panel.layer = 10;
  menu.level_reward = notice;
  // The video button was built before the notice existed, so its reward panel is filled in here.
  // The lookup goes by name: if the button is renamed in build_grid, this step is skipped
  // silently.
  if (GameObject* video = grid.find("UnlockLevelVideo"))
    if (auto* r = video->get<reward_video_interface>()) r->panel_to_enable_for_reward = notice;

  // The panel asks for the network's level-selection banner; the house banner stands in
  // while the network has none on screen, once the menu carries the house ads.
  auto& banner = root.add<BannerHandlerScript>();
  banner.MyBannerOption = BANNEROPTION::ShowBanner;
  banner.MyBannerTypeToShow = BANNERTYPE::LevelSelectionBanner;
  // build_progression copies this field into the store right after the build, so it must be set
  // before returning.
  menu.level_selection_panel = root;
  return root;
}

}  // namespace scenes::menu
