/*
 * Runs the cross hair behaviour on the full player rig and checks the picture's colour and the
 * gun's ammunition after real frames. The fixture adds the behaviour to the rig's body and gives
 * it its image before the base set-up runs the first frame, then waits until the gun can fire.
 * Tests put a target straight ahead, advance the world and read the results. A target counts as an
 * enemy through the combination of root tag, health and companion flag, so the cases vary these
 * one at a time. The automatic fire tests compare ammunition counts before and after a stretch of
 * frames.
 */
#include "view/make_cross_hair_red.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "fps/layers.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/view/rig_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;

class CrossHairTest : public RigFixture {
 protected:
  MakeCrossHairRed* cross_hair = nullptr;
  engine::ui::Image* picture = nullptr;

  void SetUp() override {
    picture = &world.create_object("CrossHair").add<engine::ui::Image>();
    cross_hair = &rig.body->add<MakeCrossHairRed>();
    cross_hair->_CrossHairImage = picture;
    // The base set-up runs the first frame, so the image has to be assigned before this call.
    RigFixture::SetUp();
    run(1.5f);  // the gun is ready
  }

  // Something large straight ahead of the view: a soldier root tagged "Flesh" whose hit
  // box is a child (as the soldiers' are), or a plain object.
  GameObject& target(const char* tag, bool health, bool companion = false) {
    GameObject& root = world.create_object("Target");
    root.set_tag(tag);
    // The root is placed before the child is made, so the box sits centred at z 8 with its front
    // face at 7.5. It spans 3 across and 6 in height, which leaves room for small differences in
    // the aim of the view.
    root.transform().set_position({0, 1.5f, 8});
    GameObject& part = world.create_object("Torso", &root);
    part.set_layer(fps::kLayerSoldier);
    part.add<engine::physics::BoxCollider>().set_size({3, 6, 1});
    if (health) {
      auto& h = root.add<fps::SoldierHealth>();
      h.hit_points = 1e6f;  // outlives the auto-fire
      h.is_companion = companion;
      // The collider is on the child and the health on the root, so this link is how a hit on the
      // box finds the health it belongs to.
      part.add<fps::HitLocation>().health = h;
    }
    return root;
  }

  // Looks up the weapon in hand at each call, because a reference kept across select_weapon would
  // still mean the previous gun. A weapon must be in hand.
  fps::GunUnit& gun() { return *rig.rack->current(); }
};

TEST_F(CrossHairTest, ScreenCentreIsReadOnceInWholePixels) {
  // Half of the 1280 x 800 screen.
  EXPECT_EQ(cross_hair->screen_width_mid, 640);
  EXPECT_EQ(cross_hair->screen_height_mid, 400);
}

TEST_F(CrossHairTest, RedOnlyOnAnEnemySoldier) {
  struct Case {
    const char* what;
    const char* tag;
    bool health;
    bool companion;
    Color expected;
  };
  // The last case has the tag but no health, which shows that the tag alone does not make an
  // enemy.
  const Case cases[] = {
      {"enemy", "Flesh", true, false, Color::red()},
      {"companion", "Flesh", true, true, Color::white()},
      {"wall", "Untagged", false, false, Color::white()},
      {"flesh without health", "Flesh", false, false, Color::white()},
  };
  for (const Case& c : cases) {
    GameObject& t = target(c.tag, c.health, c.companion);
    step();
    EXPECT_EQ(picture->color, c.expected) << c.what;
    world.destroy(t);
    step(2);  // gone after the frame it is destroyed in
    // Each case must leave the picture white again, otherwise a red left over from one target
    // could be taken for the result of the next.
    EXPECT_EQ(picture->color, Color::white()) << "nothing ahead after the " << c.what;
  }
}

TEST_F(CrossHairTest, AnEnemyOutOfRangeOrBehindIgnoreRaycastIsNoTarget) {
  GameObject& enemy = target("Flesh", true);
  // The front face is 7.5 away, so a range of 5 ends well short of it.
  cross_hair->range = 5;  // the enemy is 8 ahead
  step();
  EXPECT_EQ(picture->color, Color::white());
  cross_hair->range = 50000;
  step();
  EXPECT_EQ(picture->color, Color::red());
  // A helper volume on layer 2 in between does not hide the enemy.
  box("Helper", {0, 1.5f, 4}, {4, 4, 0.2f}, fps::kLayerIgnoreRaycast);
  step();
  EXPECT_EQ(picture->color, Color::red());
  (void)enemy;
}

TEST_F(CrossHairTest, AutoFireOnlyWhileAllowedAndNeverWithAGrenade) {
  GameObject& enemy = target("Flesh", true);
  // The count before any permission is the baseline for both the silent and the firing half
  // second.
  const int clip = gun().bullets_left;
  run(0.5f);
  EXPECT_EQ(gun().bullets_left, clip) << "not allowed: red but silent";

  cross_hair->IsAutoShootAllowed = true;
  run(0.5f);
  EXPECT_LT(gun().bullets_left, clip) << "allowed: fires at the enemy";
  // Near one million a float still resolves steps of 0.0625, so the damage of ordinary shots shows
  // in the comparison.
  EXPECT_LT(enemy.get<fps::SoldierHealth>()->hit_points, 1e6f);

  cross_hair->IsAutoShootAllowed = false;
  // Taken after the permission is cleared and before another frame runs, so a single further shot
  // would show.
  const int after = gun().bullets_left;
  run(0.5f);
  EXPECT_EQ(gun().bullets_left, after) << "cleared again";

  // A negative slot would mean the rack has no grenade, and selecting it would make the rest of
  // the test meaningless.
  ASSERT_GE(rig.rack->grenade_slot, 0);
  rig.rack->select_weapon(rig.rack->grenade_slot);
  // Gives the weapon change two seconds to finish. The assertion after it confirms that the
  // grenade really is in hand.
  run(2);
  ASSERT_TRUE(rig.rack->current_is_grenade());
  cross_hair->IsAutoShootAllowed = true;
  // Both counts are watched, so a throw shows whether it lowers the one in hand or is made up from
  // the reserve.
  const int grenades = gun().ammo;
  const int grenades_in_hand = gun().bullets_left;
  run(1);
  // Red proves the enemy is still under the cross hair, so the unchanged counts are due to the
  // grenade and not to a lost target.
  EXPECT_EQ(picture->color, Color::red());
  EXPECT_EQ(gun().ammo, grenades);
  EXPECT_EQ(gun().bullets_left, grenades_in_hand);
}

TEST_F(CrossHairTest, NeverFiresAtACompanion) {
  target("Flesh", true, true);
  // Fire is permitted for the whole second, so the companion flag is the one thing that can keep
  // the gun silent.
  cross_hair->IsAutoShootAllowed = true;
  const int clip = gun().bullets_left;
  run(1);
  EXPECT_EQ(picture->color, Color::white());
  EXPECT_EQ(gun().bullets_left, clip);
}

}  // namespace
