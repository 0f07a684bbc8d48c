// The blood overlay: which hits change the picture, the opacity a hit sets, the fade by
// frame time, and the generated splatters the scene gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "view/blood_pictures.h"
#include "view/pain_fade.h"

namespace {

using engine::Color;
using engine::SpritePtr;

// Each call makes a new sprite with its own texture, so two pictures can be told apart by pointer
// even though their pixels are alike.
SpritePtr picture(const char* name) {
  return engine::Sprite::whole(std::make_shared<engine::Texture>(engine::Image(4, 4), name), name);
}

class PainFadeTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::ui::Image* overlay = nullptr;
  PainFade* pain = nullptr;
  std::vector<SpritePtr> pictures{picture("a"), picture("b"), picture("c")};
  SpritePtr shown_before = picture("shown before");

  PainFadeTest() {
    // Picture choice draws from the global generator. Seeding it for each test keeps the choices
    // the same whichever tests ran before.
    engine::Random::global().seed_with(7);
    engine::GameObject& o = world.create_object("PainOverlay");
    overlay = &o.add<engine::ui::Image>();
    // Starts fully transparent, so the first hit of a test is free to choose a picture.
    overlay->color = Color(1, 1, 1, 0);
    pain = &o.add<PainFade>();
    pain->BloodImages = pictures;
    world.step();  // start takes the overlay image
  }

  // A hit as the player avatar delivers it.
  void hit(float alpha, Color color = Color(0.8f, 0, 0, 0.6f)) { pain->start_routine(pain->FadeIn(color, alpha), "FadeIn"); }
  // Compares pointers, not pixels: the overlay must show one of the listed sprites itself.
  bool from_list(const SpritePtr& s) const { return std::find(pictures.begin(), pictures.end(), s) != pictures.end(); }
};

TEST_F(PainFadeTest, TakesTheImageOnItsObjectBeforeTheFirstFrame) {
  EXPECT_EQ(pain->painImageComponent.get(), overlay);
}

TEST_F(PainFadeTest, AHitChangesThePictureOnlyWhileTheOverlayIsAlmostTransparent) {
  struct Case {
    float alpha_before;
    bool new_picture;
  };
  // The limit is 0.2 and belongs to the upper side: 0.19 still takes a new picture, exactly 0.2
  // keeps the old one.
  for (const Case c : {Case{0.0f, true}, Case{0.19f, true}, Case{0.2f, false}, Case{0.5f, false}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.alpha_before);
    // The previous case left its own sprite and an opacity of 0.8, so both are set again before
    // each hit.
    overlay->sprite = shown_before;
    overlay->color = Color(1, 1, 1, c.alpha_before);
    // No frame runs between the hit and the checks, so FadeIn has to set picture and opacity as
    // soon as it is started, before its first wait.
    hit(0.8f);
    if (c.new_picture)
      EXPECT_TRUE(from_list(overlay->sprite));
    else
      EXPECT_EQ(overlay->sprite, shown_before);
    // Whatever the picture, the opacity jumps to the hit's value, in white: the colour
    // passed along is not used.
    EXPECT_EQ(overlay->color, Color(1, 1, 1, 0.8f));
  }
}

TEST_F(PainFadeTest, PicturesAreChosenFromTheWholeList) {
  std::set<const engine::Sprite*> seen;
  // With an even choice among three pictures, the chance that 60 hits miss one of them is about 3
  // * (2/3)^60, less than one in a billion.
  for (int i = 0; i < 60; ++i) {
    // Without this the 0.6 of the previous hit would be above the limit and the picture would
    // never change again.
    overlay->color = Color(1, 1, 1, 0);
    hit(0.6f);
    ASSERT_TRUE(from_list(overlay->sprite));
    seen.insert(overlay->sprite.get());
  }
  EXPECT_EQ(seen.size(), pictures.size());
}

TEST_F(PainFadeTest, TheSequenceEndsAfterOneFrame) {
  hit(0.6f);
  // The opacity is already set here, yet the routine still counts as running because it waits for
  // the next frame.
  EXPECT_EQ(pain->running_routine_count(), 1u);
  world.step();
  EXPECT_EQ(pain->running_routine_count(), 0u);
}

TEST_F(PainFadeTest, EachFrameCoversTheDelayTimesFrameTimeShareOfTheWayToTransparent) {
  hit(0.9f);
  // Delay 10 at 60 frames a second: a sixth of the remaining opacity goes each frame.
  float expected = 0.9f;
  for (int frame = 0; frame < 12; ++frame) {
    world.step();
    // The expected opacity runs 0.9, 0.75, 0.625 and so on. It comes ever closer to zero without a
    // fixed end, so the test follows the curve instead of waiting for transparency.
    expected *= 5.0f / 6.0f;
    ASSERT_NEAR(overlay->color.a, expected, 1e-5f) << "frame " << frame;
  }
  EXPECT_EQ(overlay->color.r, 1.0f);
  EXPECT_EQ(overlay->color.g, 1.0f);
  EXPECT_EQ(overlay->color.b, 1.0f);
}

TEST_F(PainFadeTest, TheFadeShareIsLimitedToTheWholeWayAndToNothing) {
  struct Case {
    float delay;
    float alpha_after_a_frame;
  };
  // At 60 frames a second a delay of 120 asks for twice the remaining way and is held at the whole
  // of it, as 60 reaches exactly. A negative delay is held at zero and must not make the overlay
  // more opaque.
  for (const Case c : {Case{120.0f, 0.0f}, Case{60.0f, 0.0f}, Case{-5.0f, 0.6f}, Case{0.0f, 0.6f}}) {
    SCOPED_TRACE(c.delay);
    pain->delay = c.delay;
    overlay->color = Color(1, 1, 1, 0.6f);
    world.step();
    EXPECT_NEAR(overlay->color.a, c.alpha_after_a_frame, 1e-6f);
  }
}

TEST_F(PainFadeTest, ThePausedGameKeepsTheOverlay) {
  hit(0.7f);
  // A time scale of zero makes the frame time zero, so the share 10 * 0 removes nothing although
  // frames still run.
  world.set_time_scale(0.0f);
  for (int i = 0; i < 2; ++i) world.step();
  EXPECT_FLOAT_EQ(overlay->color.a, 0.7f);
}

TEST_F(PainFadeTest, WithoutPicturesAHitStillSetsTheOpacity) {
  // With an empty list there is nothing to choose from, so the sprite must stay and the opacity
  // must still be set.
  pain->BloodImages.clear();
  overlay->sprite = shown_before;
  hit(0.5f);
  EXPECT_EQ(overlay->sprite, shown_before);
  EXPECT_EQ(overlay->color, Color(1, 1, 1, 0.5f));
}

// Builds its own world because the fixture always puts an image on the object.
TEST(PainFadeAlone, WithoutAnImageHitsAndFramesDoNothing) {
  engine::World world;
  PainFade& pain = world.create_object("NoImage").add<PainFade>();
  pain.BloodImages = {picture("a")};
  world.step();
  EXPECT_FALSE(pain.painImageComponent);
  pain.start_routine(pain.FadeIn(Color::white(), 0.8f), "FadeIn");
  for (int i = 0; i < 3; ++i) world.step();
  // The routine has to run to its end without an image, otherwise each hit would leave one more
  // behind.
  EXPECT_EQ(pain.running_routine_count(), 0u);
}

TEST(BloodPictures, AreDistinctSplattersWithAClearMiddle) {
  const std::vector<SpritePtr>& all = blood_pictures();
  ASSERT_EQ(all.size(), static_cast<size_t>(kBloodPictureCount));
  // Compares addresses: a second call must return the same list, not an equal copy.
  EXPECT_EQ(&blood_pictures(), &all) << "made once";
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    // Stops here on an empty entry, before the texture is dereferenced.
    ASSERT_TRUE(all[i] && all[i]->texture);
    const engine::Image& img = all[i]->texture->image();
    ASSERT_EQ(img.width, kBloodPictureWidth);
    ASSERT_EQ(img.height, kBloodPictureHeight);
    EXPECT_EQ(all[i]->rect, engine::Rect(0, 0, kBloodPictureWidth, kBloodPictureHeight));

    long covered = 0;
    bool middle_clear = true;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const Color c = img.pixel(x, y);
        if (c.a > 0.5f) {
          ++covered;
          // A fully black pixel also fails, since 0 is not greater than 0.
          EXPECT_GT(c.r, 4 * c.g) << "blood is red at " << x << "," << y;
        }
        // The middle reaches a fifth of the size to each side of the centre, about two fifths of
        // the width and height. Here even the faintest alpha counts, whereas coverage starts above
        // 0.5.
        const bool middle = std::abs(x - img.width / 2) < img.width / 5 && std::abs(y - img.height / 2) < img.height / 5;
        if (middle && c.a > 0) middle_clear = false;
      }
    EXPECT_TRUE(middle_clear) << "the middle of the view stays clear";
    const double share = static_cast<double>(covered) / (img.width * img.height);
    // The lower bound rules out an almost empty picture, the upper one a picture that would hide
    // half of the view.
    EXPECT_GT(share, 0.04);
    EXPECT_LT(share, 0.5);
    // Comparing with the earlier pictures covers each pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(img.rgba, all[j]->texture->image().rgba) << "same as picture " << j;
  }
}

TEST(BloodPictures, SplattersHaveADarkerRimThanTheirInside) {
  for (int variant = 0; variant < kBloodPictureCount; ++variant) {
    SCOPED_TRACE(variant);
    const engine::Image img = make_blood_picture(variant);
    // Positions outside the image count as uncovered, so a splatter cut off by the border has a
    // rim there too.
    auto opaque = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < img.width && y < img.height && img.pixel(x, y).a > 0.5f;
    };
    // Distance (up to 8 pixels) from an opaque pixel to the nearest uncovered one.
    double rim_red = 0, inside_red = 0;
    long rim = 0, inside = 0;
    // Every second row and column is enough for an average and cuts the work to a quarter.
    for (int y = 0; y < img.height; y += 2)
      for (int x = 0; x < img.width; x += 2) {
        if (!opaque(x, y)) continue;
        // Nine means that nothing uncovered was found within 8 pixels along the four axes. The
        // search stops at the first distance that finds something, so depth is the smallest one.
        int depth = 9;
        for (int d = 1; d <= 8 && depth == 9; ++d)
          if (!opaque(x - d, y) || !opaque(x + d, y) || !opaque(x, y - d) || !opaque(x, y + d)) depth = d;
        // Depths 3 to 8 belong to neither group, which keeps the gradual transition out of both
        // averages.
        if (depth <= 2) {
          rim_red += img.pixel(x, y).r;
          ++rim;
        } else if (depth == 9) {
          inside_red += img.pixel(x, y).r;
          ++inside;
        }
      }
    // Both counts are divisors below.
    ASSERT_GT(rim, 0);
    ASSERT_GT(inside, 0);
    // The rim's mean red must be at least a fifth lower: with 0.5 inside, it has to be under 0.4.
    EXPECT_LT(rim_red / rim, 0.8 * (inside_red / inside));
  }
}

TEST(BloodPictures, AreTheSameOnEveryRun) {
  // The pixels may depend on the variant number alone. A draw from a shared generator would make
  // the second call differ.
  EXPECT_EQ(make_blood_picture(2).rgba, make_blood_picture(2).rgba);
  EXPECT_EQ(make_blood_picture(1).rgba, blood_pictures()[1]->texture->image().rgba);
}

}  // namespace
