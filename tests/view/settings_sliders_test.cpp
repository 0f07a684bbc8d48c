/*
 * Checks that two settings sliders and the preference store agree in both directions, and that the
 * walker picks up a new speed factor. Activation reads the store and shows the value, writing a
 * default if the key is absent. Moving the slider writes to the store, and showing a stored value
 * must not. Each test has its own store in memory, installed as the current one before any slider
 * exists. Values meant to be found at activation therefore have to be stored before the behaviour
 * is made.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/view/rig_fixture.h"
#include "view/player_speed_slider.h"
#include "view/sensitivity_value.h"

namespace {

using engine::GameObject;
using engine::prefs::ProfileStore;
using engine::ui::Slider;

class SettingsSliderTest : public ::testing::Test {
 protected:
  engine::World world;
  ProfileStore store{":memory:"};

  SettingsSliderTest() { ProfileStore::set_current(&store); }
  ~SettingsSliderTest() override { ProfileStore::set_current(nullptr); }

  Slider& slider_object(const char* name) { return world.create_object(name).add<Slider>(); }

  // The batch closes on return, so the caller gets a behaviour that has already read the store and
  // set the slider, without a frame having run.
  sensitivity_value& sensitivity(Slider& slider) {
    engine::World::Batch batch(world);  // the scene sets the slider before activation
    auto& s = world.create_object("Sensitivity").add<sensitivity_value>();
    s.sen_slider = slider;
    return s;
  }
};

TEST_F(SettingsSliderTest, SensitivityAbsentIsWrittenAsOneAndShownAsHalf) {
  Slider& slider = slider_object("SenSlider");
  sensitivity(slider);
  EXPECT_TRUE(store.has_key("sen_value"));
  // The slider covers 0 to 1 and the setting goes up to 2, so the stored 1 appears at 0.5.
  EXPECT_FLOAT_EQ(store.get_float("sen_value"), 1.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  world.step();  // start shows it again, unchanged
  EXPECT_FLOAT_EQ(store.get_float("sen_value"), 1.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(SettingsSliderTest, SensitivityShowsHalfTheStoredValueWithoutStoringIt) {
  store.set_float("sen_value", 0.05f);
  Slider& slider = slider_object("SenSlider");
  sensitivity(slider);
  world.step();
  // 0.05 is below the 0.1 that a move would store. Showing it must neither raise it nor write it
  // back.
  EXPECT_FLOAT_EQ(slider.value(), 0.025f);
  EXPECT_FLOAT_EQ(store.get_float("sen_value"), 0.05f) << "showing a value never writes it back";
}

TEST_F(SettingsSliderTest, MovingTheSensitivitySliderStoresTwiceItsPositionWithinLimits) {
  struct Case {
    float position;
    float stored;
    float shown;
  };
  // The position is doubled and kept at 0.1 or more: 0.03 would give 0.06, is stored as 0.1, and
  // the slider is pushed back to 0.05 to match.
  const Case cases[] = {{0.0f, 0.1f, 0.05f}, {0.03f, 0.1f, 0.05f}, {0.3f, 0.6f, 0.3f}, {1.0f, 2.0f, 1.0f}};
  Slider& slider = slider_object("SenSlider");
  sensitivity(slider);
  world.step();
  for (const Case& c : cases) {
    slider.set_value(0.77f);  // away from the case, so the next move notifies
    slider.set_value(c.position);
    EXPECT_FLOAT_EQ(store.get_float("sen_value"), c.stored) << "position " << c.position;
    EXPECT_FLOAT_EQ(slider.value(), c.shown) << "position " << c.position;
  }
}

TEST_F(SettingsSliderTest, ASensitivitySliderOutlivingItsBehaviourStoresNothing) {
  Slider& slider = slider_object("SenSlider");
  sensitivity_value& s = sensitivity(slider);
  world.step();
  world.destroy(s.game_object());
  // Lets the destruction finish. A listener still bound to the slider would now store 1.8 and use
  // a destroyed behaviour.
  world.step();
  slider.set_value(0.9f);
  EXPECT_FLOAT_EQ(store.get_float("sen_value"), 1.0f);
}

TEST_F(SettingsSliderTest, ReactivatingTheSensitivityShowsTheStoreAgain) {
  Slider& slider = slider_object("SenSlider");
  sensitivity_value& s = sensitivity(slider);
  world.step();
  s.game_object().set_active(false);
  // Written while the behaviour is inactive, so the slider can learn of it through the
  // reactivation alone: 1.6 is shown as 0.8.
  store.set_float("sen_value", 1.6f);
  s.game_object().set_active(true);
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
  slider.set_value(0.25f);
  EXPECT_FLOAT_EQ(store.get_float("sen_value"), 0.5f) << "one listener, still bound after reactivation";
}

class SpeedSliderTest : public SettingsSliderTest {
 protected:
  Slider* slider = nullptr;
  PlayerSpeedSlider* speed = nullptr;

  // Called by each test instead of the constructor, so that a factor can be stored first. There is
  // no batch, so the slider has to be on the object before the behaviour that looks for it.
  void make() {
    GameObject& o = world.create_object("SpeedSlider");
    slider = &o.add<Slider>();
    speed = &o.add<PlayerSpeedSlider>();
  }
};

TEST_F(SpeedSliderTest, AbsentFactorIsWrittenAndShownAsHalf) {
  make();
  EXPECT_EQ(speed->sen_slider.get(), slider) << "the slider on the same object";
  EXPECT_TRUE(store.has_key("PlayerSen"));
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SpeedSliderTest, WithoutAWalkerMovingTheSliderOnlyStores) {
  store.set_float("PlayerSen", 0.2f);
  make();
  // The speed factor is shown as stored, without the halving used for the sensitivity.
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  world.step();
  slider->set_value(0.85f);
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 0.85f);
  EXPECT_FLOAT_EQ(slider->value(), 0.85f);
  slider->set_value(0.0f);
  // Zero is stored as it is: this setting has no lower limit above the slider's own end.
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 0.0f);
}

TEST_F(SpeedSliderTest, AStoredFactorOutsideTheSliderIsKeptUntilMoved) {
  store.set_float("PlayerSen", 1.5f);  // written by an older build
  make();
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 1.5f);
  // The slider stops at its end of 1, and this clamping must not count as a move, which would
  // overwrite the 1.5.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  slider->set_value(0.4f);
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 0.4f);
}


// The rig's walker re-applies its speed half a second after the slider asks.
class SpeedSliderWalkerTest : public RigFixture {};

TEST_F(SpeedSliderWalkerTest, TheWalkerTakesTheNewFactorHalfASecondLater) {
  // Lets the rig finish its own start, including the first speed it applies, before the speed is
  // measured.
  run(1);
  const float weight = rig.rack->current()->weight;
  // The weapon slows the walker by its weight in percent: a weight of 10 leaves 0.9 of the speed.
  // The 0.5 is the default factor, since nothing was stored.
  const float at_half = fps::kDefaultPlayerSpeed * 0.5f * (1 - weight / 100);
  ASSERT_NEAR(rig.mover->walk_speed, at_half, 1e-4f);

  engine::ui::Slider* slider = nullptr;
  {
    // The walker must be known before the behaviour activates.
    engine::World::Batch batch(world);
    engine::GameObject& o = world.create_object("SpeedSlider");
    slider = &o.add<engine::ui::Slider>();
    o.add<PlayerSpeedSlider>().PlayerWalker = rig.mover;
  }
  step();
  slider->set_value(1.0f);
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 1.0f);
  // 27 frames, just short of the 30 in half a second. The 6 frames run below make 33 and pass it.
  run(0.45f);
  EXPECT_NEAR(rig.mover->walk_speed, at_half, 1e-4f) << "not yet";
  run(0.1f);
  // The factor went from 0.5 to 1, so the speed doubles with the same weapon in hand.
  EXPECT_NEAR(rig.mover->walk_speed, fps::kDefaultPlayerSpeed * (1 - weight / 100), 1e-4f);
}

}  // namespace
