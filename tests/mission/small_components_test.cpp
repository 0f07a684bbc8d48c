// The mission's small scene behaviours: death cries, the gift panel, group switches,
// the player-facing turn, leaving a parent and the start placement with its escorts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fps/soldiers/death_sound.h"
#include "mission/array_start_pos.h"
#include "mission/disbale_parent.h"
#include "mission/draw_gizmos.h"
#include "mission/dummy.h"
#include "mission/enemy_death_system.h"
#include "mission/gift_panel_controller.h"
#include "mission/look_at_player.h"
#include "mission/mission_hud.h"
#include "mission/remove_parent.h"
#include "mission/scifi_crate.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// A tenth of a second of constant mono sound: 2205 samples at 22050 a second.
engine::audio::ClipPtr clip(const std::string& name) {
  std::vector<float> samples(2205, 0.2f);
  return engine::audio::AudioClip::from_float_samples(name, samples, 1, 22050);
}

// A world with a fixed clock of 60 frames a second, so 60 calls of step are exactly one second
// whatever the machine's speed. IsGiftShown is static and outlives the world, hence the reset both
// before and after each test.
class SmallComponents : public ::testing::Test {
 protected:
  SmallComponents() : world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0)) {
    engine::Log::set_stderr(false);
    MissionHud::IsGiftShown = false;
  }
  ~SmallComponents() override { MissionHud::IsGiftShown = false; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  // Gives the list of recorded audio calls. The pointer is dereferenced unchecked, so the world
  // must be running on the null backend.
  engine::audio::NullAudioBackend& record() { return *world.service<engine::audio::AudioSystem>().null_backend(); }
  engine::World world;
};

TEST_F(SmallComponents, DeathCryIsOneOfItsClipsPlayedThroughTheFrameworksHook) {
  struct Case {
    const char* what;
    size_t clips;
    size_t plays;
  };
  for (const Case& c : {Case{"three cries", 3, 1}, Case{"no cries: silent", 0, 0}}) {
    SCOPED_TRACE(c.what);
    record().clear();
    engine::GameObject& soldier = world.create_object("Soldier");
    engine::GameObject& slot = world.create_object("DeathSound", &soldier);
    auto& source = slot.add<engine::audio::AudioSource>();
    auto& cry = slot.add<EnemyDeathSystem>();
    for (size_t i = 0; i < c.clips; ++i) cry.DieClips.push_back(clip("cry_" + std::to_string(i)));
    // A copy of the generator's state from before the first frame, when the cry is chosen.
    const engine::Random game_before = engine::Random::global();
    frames(1);
    if (c.clips) {
      ASSERT_TRUE(source.clip());
      EXPECT_EQ(source.clip()->name().rfind("cry_", 0), 0u);
    }
    // Both are copies, so drawing a number to compare the states does not advance the game's own
    // sequence.
    engine::Random copy = game_before, now = engine::Random::global();
    EXPECT_EQ(copy.next_u64(), now.next_u64()) << "the game's random sequence is untouched";
    // The soldier's health finds the first DeathSound among his children.
    fps::DeathSound* hook = soldier.get_in_children<fps::DeathSound>(true);
    // The cry must be found through its base type from the soldier, not from the slot that holds
    // it.
    ASSERT_EQ(hook, &cry);
    hook->play_death_sound();
    EXPECT_EQ(record().count(engine::audio::AudioRecord::Kind::Play), c.plays);
    world.destroy(soldier);
    frames(1);
  }
}

TEST_F(SmallComponents, GiftCrateOpensAfterItsTimeInGameTimeOrRealTimeWhenFrozen) {
  struct Case {
    const char* what;
    float time_scale;
  };
  for (const Case& c : {Case{"running", 1}, Case{"frozen", 0}}) {
    SCOPED_TRACE(c.what);
    engine::GameObject& panel = world.create_object("GiftPanel");
    auto& own = panel.add<engine::anim::Animator>();
    engine::GameObject& crate = world.create_object("Crate");
    auto& opening = crate.add<engine::anim::Animator>();
    opening.set_enabled(false);
    crate.set_active(false);
    // The panel is switched off before the component is added, so that Crate and time are set
    // before its first showing.
    panel.set_active(false);
    auto& gift = panel.add<GiftPanelController>();
    gift.Crate = engine::ObjectRef(crate);
    gift.time = 2;
    // At scale 0 game time stands still, yet the same frame counts must open the crate, which
    // proves the timer then runs on real time.
    world.set_time_scale(c.time_scale);
    frames(1);
    panel.set_active(true);
    EXPECT_TRUE(crate.active_self());
    EXPECT_TRUE(MissionHud::IsGiftShown);
    frames(60);
    // Shown again a second in: one opening, two seconds after this showing.
    panel.set_active(false);
    EXPECT_FALSE(MissionHud::IsGiftShown);
    panel.set_active(true);
    // 119 frames are 1.98 seconds after the second showing, and two more pass the 2 second mark. A
    // timer left from the first showing would have fired about 60 frames in, so hiding the panel
    // must cancel it.
    frames(119);
    EXPECT_FALSE(opening.enabled()) << "not yet";
    frames(2);
    EXPECT_TRUE(opening.enabled());
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(gift.is_invoking("OpenCrate"));
    world.destroy(panel);
    world.destroy(crate);
    frames(1);
  }
}

TEST_F(SmallComponents, GroupSwitchesShowAndHide) {
  engine::GameObject& a = world.create_object("A");
  engine::GameObject& b = world.create_object("B");
  a.set_active(false);
  b.set_active(false);
  auto& crate = world.create_object("Crate").add<ScifiCrate>();
  // The empty last reference stands for an unassigned slot, which the switch has to pass over.
  crate.objs = {engine::ObjectRef(a), engine::ObjectRef(b), engine::ObjectRef()};
  crate.OnThem();
  EXPECT_TRUE(a.active_self());
  EXPECT_TRUE(b.active_self());
  engine::GameObject& holder = world.create_object("Holder");
  // The holder is off while Obj is assigned; switching it on is what hides the object.
  holder.set_active(false);
  holder.add<Dummy>().Obj = engine::ObjectRef(a);
  holder.set_active(true);
  EXPECT_FALSE(a.active_self());
  world.create_object("Marker").add<draw_gizmos>();  // nothing to draw in the game
  frames(2);
}

// A tenth of the remaining turn each frame: the frame rate sets the pace.
TEST(LookAtPlayer, ClosesATenthOfTheTurnEachFrame) {
  struct Case {
    double dt;
    int frames;
    float closed;
  };
  // What remains after n frames is 0.9 to the power n. One second at 30 frames closes about 0.958
  // of the turn, and one second at 60 closes about 0.998, so the two rates must give different
  // results.
  const Case cases[] = {{1.0 / 30, 30, 1 - std::pow(0.9f, 30.0f)}, {1.0 / 60, 60, 1 - std::pow(0.9f, 60.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    engine::World world(std::make_unique<engine::FixedStepClock>(c.dt));
    engine::GameObject& player = world.create_object("Player");
    player.set_tag("Player");
    player.transform().set_position({10, 0, 0});  // 90 degrees to the right of +z
    engine::GameObject& turret = world.create_object("Turret");
    turret.add<look_at_player>();
    for (int i = 0; i < c.frames; ++i) world.step();
    // The whole turn is 90 degrees, so dividing by 90 gives the closed fraction.
    const float yaw = math::delta_angle(0, turret.transform().euler_angles().y);
    EXPECT_NEAR(yaw / 90.0f, c.closed, 0.01f);
  }
  engine::World alone;
  engine::GameObject& idle = alone.create_object("Idle");
  idle.add<look_at_player>();
  alone.step();
  alone.step();
  EXPECT_EQ(idle.transform().rotation(), math::kIdentity) << "no player: it stays as it is";
}

TEST_F(SmallComponents, LeavingTheParentKeepsTheWorldPosition) {
  // Runs the same check on both components, which must behave alike.
  for (bool spelled : {true, false}) {
    engine::GameObject& parent = world.create_object("Parent");
    parent.transform().set_position({5, 1, 2});
    engine::GameObject& child = world.create_object("Child", &parent);
    child.transform().set_local_position({1, 0, 0});
    if (spelled)
      child.add<remove_parent>();
    else
      child.add<disbale_parent>();
    frames(1);
    EXPECT_EQ(child.parent(), nullptr);
    // The parent is not rotated, so the world position is the plain sum: 5 + 1 = 6 on x, with y
    // and z from the parent.
    EXPECT_EQ(child.transform().position(), Vec3(6, 1, 2));
  }
}

class StartPlacement : public SmallComponents {
 protected:
  // Builds the scene with the component's object inactive, fills in every field and only then
  // activates it, because the player is placed at that moment. The two counts are separate so that
  // a test can ask for more escorts than there are positions.
  array_start_pos& placement(int escorts, int positions) {
    engine::GameObject& player = world.create_object("Player");
    player.set_tag("Player");
    engine::GameObject& start = world.create_object("Start");
    start.transform().set_position({3, 0, 4});
    engine::GameObject& o = world.create_object("Placement");
    o.set_active(false);
    auto& p = o.add<array_start_pos>();
    p.player_start_pos = engine::ObjectRef(start);
    p.is_escape_mission = true;
    p.spwan_gentle_man_escape_mission = escorts;
    for (int i = 0; i < positions; ++i) {
      engine::GameObject& at = world.create_object("At" + std::to_string(i));
      // Position i has x equal to i, so an escort's x tells which entry of the list it was given.
      at.transform().set_position({static_cast<float>(i), 0, 10});
      p.gentle_man_pos_escape_mission.push_back(engine::ObjectRef(at));
    }
    p.gentle_man.name = "Gentleman";
    p.gentle_man.build = [](engine::World& w) -> engine::GameObject& { return w.create_object("Gentleman"); };
    player_ = &player;
    o.set_active(true);
    return p;
  }
  std::vector<engine::GameObject*> escorts() const {
    std::vector<engine::GameObject*> out;
    // Looks only at objects without a parent, so an escort spawned under another object would not
    // be counted.
    for (auto* o : world.roots())
      if (o->name() == "Gentleman") out.push_back(o);
    return out;
  }
  engine::GameObject* player_ = nullptr;
};

TEST_F(StartPlacement, PlacesThePlayerAndBringsOneEscortAFrame) {
  array_start_pos& p = placement(3, 4);
  // No frame has run yet, so the move happened during activation.
  EXPECT_EQ(player_->transform().position(), Vec3(3, 0, 4)) << "on creation";
  frames(2);
  EXPECT_TRUE(escorts().empty()) << "only when asked";
  p.spawn_gentle_man();
  for (size_t n = 1; n <= 3; ++n) {
    frames(1);
    EXPECT_EQ(escorts().size(), n);
  }
  // Extra frames show that the spawning stops at three, although a fourth position is free.
  frames(5);
  ASSERT_EQ(escorts().size(), 3u);
  EXPECT_FALSE(p.yes_spawn);
  EXPECT_EQ(escorts()[2]->transform().position(), Vec3(2, 0, 10));
}

TEST_F(StartPlacement, AShortPositionListStopsAtItsEndAndSaysSoOnce) {
  engine::Log::Capture log;
  array_start_pos& p = placement(3, 2);
  p.spawn_gentle_man();
  // Three escorts are asked for with two positions. The frames left after the second would repeat
  // the complaint if the spawning did not switch itself off.
  frames(10);
  EXPECT_EQ(escorts().size(), 2u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("2 escort positions"));
}

}  // namespace
