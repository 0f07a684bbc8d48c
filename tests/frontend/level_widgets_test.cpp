// The level screens' widgets on small hand-made layouts: the level grid with other slot
// counts (none, 16), and the scrolling helpers measuring what is drawn at any window size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/prefs/profile_store.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_scroll_arrival.h"
#include "frontend/level_selection_locking.h"
#include "frontend/level_selection_scroll.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/main_menu_1.h"
#include "frontend/profile_keys.h"
#include "frontend/scroll_rect_snap.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using engine::prefs::ProfileStore;
using engine::ui::RectTransform;

namespace {

struct Widgets : ::testing::Test {
  ProfileStore store{":memory:"};
  World world;
  GameObject* canvas = nullptr;

  void SetUp() override {
    engine::Log::set_stderr(false);
    ProfileStore::set_current(&store);
    main_menu_1::mission_no = 0;
  }
  void TearDown() override {
    ProfileStore::set_current(nullptr);
    engine::Log::set_stderr(true);
  }
  void make_canvas(int width = 1280, int height = 800) {
    world.service<engine::Screen>().width = width;
    world.service<engine::Screen>().height = height;
    canvas = &world.create_object("Canvas");
    canvas->add<engine::ui::Canvas>();
  }
  GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = world.create_object(name, &parent);
    o.add<RectTransform>().place(anchor, pos, size);
    return o;
  }
};

// The grid's page count is a ceiling, so the last levels always have a page; with no
// slot at all it shows nothing and pages nowhere.
TEST_F(Widgets, TheGridFitsAnySlotCount) {
  struct Case {
    int slots, unlocked, pages, page;
    std::vector<int> last_page_levels;  // what the last page's buttons start (0: hidden)
  };
  const std::vector<Case> cases = {
      {0, 10, 0, 1, {}},
      {16, 495, 31, 31, {481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494, 495, 0}},
      {16, 490, 31, 31, {481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 0, 0, 0, 0, 0, 0}},
      {1, 495, 495, 495, {495}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots");
    store.set_int(keys::levels_unlocked, c.unlocked);
    make_canvas();
    GameObject& grid_object = element(*canvas, "Grid", {0.5f, 0.5f}, {0, 0}, {1000, 600});
    grid_object.set_active(false);
    auto& grid = grid_object.add<level_next_controller>();
    GameObject& page = element(grid_object, "Page", {0.5f, 0.5f}, {0, 0}, {1000, 600});
    grid.PanelToOpen = page;
    grid.unlocked_levels.emplace_back();
    grid.locked_levels.emplace_back();
    std::vector<GameObject*> buttons, locks;
    for (int i = 1; i <= c.slots; ++i) {
      GameObject& b = element(page, "Level" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {50, 50});
      b.add<LevelUnlockedHandler>();
      GameObject& l = element(page, "Lock" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {50, 50});
      grid.unlocked_levels.emplace_back(b);
      grid.locked_levels.emplace_back(l);
      buttons.push_back(&b);
      locks.push_back(&l);
    }
    grid_object.set_active(true);
    world.step();
    EXPECT_EQ(grid.TotalPanels, c.pages);
    EXPECT_EQ(grid.count, c.page);
    EXPECT_EQ(page.active_self(), c.pages > 0);
    grid.next_btn_click();  // from the last page to the first
    EXPECT_EQ(grid.count, 1);
    grid.swipe(-700);  // and back to the last
    EXPECT_EQ(grid.count, c.pages > 0 ? c.pages : 1);
    for (size_t i = 0; i < c.last_page_levels.size(); ++i) {
      const int want = c.last_page_levels[i];
      EXPECT_EQ(buttons[i]->active_self(), want > 0) << "slot " << i + 1;
      if (want > 0) {
        EXPECT_EQ(buttons[i]->get<LevelUnlockedHandler>()->MyLevel, want);
      }
      const bool past_the_mission = static_cast<int>(i) + 1 + (c.pages - 1) * c.slots > 495;
      EXPECT_EQ(locks[i]->active_self(), want == 0 && !past_the_mission) << "slot " << i + 1;
    }
    world.destroy(*canvas);
    world.step();
  }
}

// An element's position is its pivot in canvas units, wherever anchors and parents put it,
// at any window size; 2D boxes on elements sit there too.
TEST_F(Widgets, PositionsAndBoxesFollowTheLayout) {
  for (Vec2 window : {Vec2(1280, 800), Vec2(1920, 1080), Vec2(800, 600)}) {
    SCOPED_TRACE(std::to_string(window.x));
    make_canvas(static_cast<int>(window.x), static_cast<int>(window.y));
    const Vec2 size = canvas->get<engine::ui::Canvas>()->size();
    GameObject& holder = element(*canvas, "Holder", {1, 0}, {-300, 200}, {400, 200});
    GameObject& item = element(holder, "Item", {0, 1}, {50, -40}, {60, 30});
    holder.transform().set_local_scale({2, 2, 1});
    const Vec2 expected = Vec2(size.x - 300, 200) + Vec2(-200 + 50, 100 - 40) * 2.0f;
    const Vec3 p = engine::ui::element_position(item);
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    auto& box = item.add<engine::physics::BoxCollider2D>();
    box.set_size({60, 30});
    const engine::Rect r = box.world_rect();
    EXPECT_NEAR(r.center().x, expected.x, 1e-3f);
    EXPECT_NEAR(r.center().y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, 120, 1e-3f);
    EXPECT_NEAR(r.height, 60, 1e-3f);
    // Moving the parent moves the box with what is drawn; setting a position lands there.
    holder.get<RectTransform>()->anchored_position.x -= 100;
    EXPECT_NEAR(box.world_rect().center().x, expected.x - 100, 1e-3f);
    engine::ui::set_element_position(item, {300, 400, 0});
    EXPECT_NEAR(engine::ui::element_position(item).x, 300, 1e-3f);
    EXPECT_NEAR(engine::ui::element_position(item).y, 400, 1e-3f);
    world.destroy(*canvas);
    world.step();
  }
}

// A list of level marks 150 units apart in a content strip; the view's marker at x 200.
struct LevelList {
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  GameObject* marker = nullptr;
  std::vector<engine::ObjectRef> levels;  // element 0 the placeholder
};

LevelList make_list(Widgets& t, int count) {
  LevelList l;
  l.view = &t.element(*t.canvas, "View", {0, 0.5f}, {640, 0}, {1280, 200});
  l.content = &t.element(*l.view, "Content", {0, 0.5f}, {0, 0}, {150.0f * static_cast<float>(count + 1), 200});
  l.content->get<RectTransform>()->pivot = {0, 0.5f};
  l.marker = &t.element(*l.view, "Marker", {0, 0.5f}, {200, 0}, {20, 20});
  l.levels.emplace_back();
  for (int i = 1; i <= count; ++i)
    l.levels.emplace_back(t.element(*l.content, "Level" + std::to_string(i), {0, 0.5f},
                                    {150.0f * static_cast<float>(i), 0}, {100, 100}));
  return l;
}

TEST_F(Widgets, TheScrollToTheHighestLevelArrivesInItsFramesAtAnyWindowSize) {
  struct Case {
    int width, height, unlocked;
    float travel;  // canvas units the content moves left
  };
  const Case cases[] = {{1280, 800, 4, 400}, {1920, 1080, 4, 400}, {1280, 800, 9, 400}, {1280, 800, 600, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + ", " + std::to_string(c.unlocked));
    store.set_int(keys::levels_unlocked, c.unlocked);
    make_canvas(c.width, c.height);
    LevelList l = make_list(*this, 4);  // level 9 is beyond the list: its last element
    auto& holder = l.view->add<level_selection_locking>();
    holder.unlocked_levels = l.levels;
    GameObject& scroller = world.create_object("Scroller", l.view);
    scroller.set_active(false);
    auto& s = scroller.add<LevelSelectionScroll>();
    s.Com1 = *l.marker;
    s.panel = *l.content;
    scroller.set_active(true);
    const float start = engine::ui::element_position(*l.content).x;
    world.step();  // the sequence waits this frame
    for (int i = 0; i < 20; ++i) world.step();
    // 600 is above a mission: the list goes to level 1 (50 units; the move is always left).
    EXPECT_NEAR(engine::ui::element_position(*l.content).x, start - c.travel, 1e-2f);
    world.step();
    EXPECT_FALSE(s.start);
    scroller.set_active(false);
    EXPECT_NEAR(engine::ui::element_position(*l.content).x, start, 1e-2f) << "hidden, the list is back";
    world.destroy(*canvas);
    world.step();
  }
}

TEST_F(Widgets, TheAutoScrollStopsWhenTheHighestLevelReachesTheMiddle) {
  store.set_int(keys::levels_unlocked, 3);
  make_canvas(1920, 1080);
  LevelList l = make_list(*this, 6);
  for (size_t i = 1; i < l.levels.size(); ++i) {
    l.levels[i].get()->add<engine::physics::RigidBody2D>();
    l.levels[i].get()->add<engine::physics::BoxCollider2D>().set_size({100, 100});
  }
  auto& mid = l.marker->add<engine::physics::BoxCollider2D>();
  mid.set_size({20, 20});
  GameObject& scroller = world.create_object("Scroller", l.view);
  scroller.set_active(false);
  auto& s = scroller.add<levelSelection_Scroll>();
  s.mid_coll = mid;
  s.panel = *l.content;
  s.unlocked = l.levels;
  s.bttn.assign(l.levels.begin() + 1, l.levels.end());
  scroller.set_active(true);
  world.step();
  // Only the third level can arrive; the first two lost their boxes.
  EXPECT_EQ(l.levels[1].get()->get<engine::physics::BoxCollider2D>(), nullptr);
  EXPECT_EQ(l.levels[2].get()->get<engine::physics::BoxCollider2D>(), nullptr);
  EXPECT_NE(l.levels[3].get()->get<engine::physics::BoxCollider2D>(), nullptr);
  int frames = 0;
  while (s.start && frames < 2000) {
    world.step();
    ++frames;
  }
  ASSERT_FALSE(s.start) << "never arrived";
  // Arrived where it is drawn: the third level's box touches the marker's (50 + 10 units).
  const float gap = std::abs(engine::ui::element_position(*l.levels[3].get()).x - engine::ui::element_position(*l.marker).x);
  EXPECT_LE(gap, 60.2f);
  EXPECT_GT(gap, 50.0f);
  EXPECT_EQ(s.speed, 10.0f);
  scroller.set_active(false);
  for (size_t i = 1; i < l.levels.size(); ++i) {
    const auto* box = l.levels[i].get()->get<engine::physics::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << i;
    EXPECT_EQ(box->size(), Vec2(100, 100));
    EXPECT_NE(l.levels[i].get()->get<engine::physics::RigidBody2D>(), nullptr);
  }
}

TEST_F(Widgets, TheSnappingListFindsTheNearestButtonAndKeepsItsEnds) {
  make_canvas(1920, 1080);
  LevelList l = make_list(*this, 5);
  GameObject& list = world.create_object("Snap", l.view);
  list.set_active(false);
  auto& snap = list.add<ScrollRectSnap_CS>();
  snap.panel = *l.content;
  snap.center = *l.marker;
  snap.bttn.assign(l.levels.begin() + 1, l.levels.end());
  list.set_active(true);
  world.step();
  EXPECT_EQ(snap.bttnLength, 5);
  EXPECT_EQ(snap.bttnDistance, 150);
  // Levels at 150, 300, ... from the content's left edge; the marker at 200: 150 is nearest.
  EXPECT_EQ(snap.minButtonNum, 0);
  EXPECT_NEAR(snap.distReposition[1], -100, 1e-2f);
  // Content dragged far left of the last button is brought back toward it, not while dragged.
  snap.StartDrag();
  l.content->get<RectTransform>()->anchored_position.x = -2000;
  world.step();
  EXPECT_EQ(l.content->get<RectTransform>()->anchored_position.x, -2000);
  snap.EndDrag();
  for (int i = 0; i < 600; ++i) world.step();
  EXPECT_NEAR(l.content->get<RectTransform>()->anchored_position.x, -750, 1.0f);
  EXPECT_EQ(snap.minButtonNum, 4);
  // Halfway between two buttons the later one wins.
  l.content->get<RectTransform>()->anchored_position.x = -25;  // the first two at 125 and 275, the marker at 200
  snap.StartDrag();
  world.step();
  EXPECT_EQ(snap.minButtonNum, 1);
}

// A top-down list (buttons 150 units apart below the content's top) rests between its
// first button on the reference point and its last: released past either end it glides
// back, the first end as well as the last.
TEST_F(Widgets, TheVerticalSnappingListKeepsBothEnds) {
  struct Case {
    float released_at, rests_at;
  };
  const Case cases[] = {{0, 150}, {-400, 150}, {900, 600}, {400, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.released_at);
    make_canvas();
    GameObject& view = element(*canvas, "View", {0.5f, 0.5f}, {0, 0}, {300, 600});
    GameObject& content = element(view, "Content", {0.5f, 0.5f}, {0, 0}, {300, 800});
    std::vector<engine::ObjectRef> buttons;
    for (int i = 1; i <= 4; ++i)
      buttons.emplace_back(element(content, "Button" + std::to_string(i), {0.5f, 0.5f},
                                   {0, -150.0f * static_cast<float>(i)}, {200, 100}));
    GameObject& list = world.create_object("Snap", &view);
    list.set_active(false);
    auto& snap = list.add<ScrollRectSnap_vertical>();
    snap.panel = content;
    snap.center = view;
    snap.bttn = buttons;
    list.set_active(true);
    content.get<RectTransform>()->anchored_position.y = c.released_at;
    for (int i = 0; i < 600; ++i) world.step();
    EXPECT_NEAR(content.get<RectTransform>()->anchored_position.y, c.rests_at, 0.5f);
    world.destroy(*canvas);
    world.step();
  }
}

}  // namespace
