/*
 * Checks how a material stores its named properties, how fog fades with distance and how an image
 * is filled. Certain material names are aliases for public members, so a value written through the
 * setter must show in the member and the reverse, while other names keep separate entries. The fog
 * test sets one RenderSettings service and switches its mode from case to case. The image test
 * reads each pixel back through the same accessor for several colours.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/world.h"

using engine::Color;
using engine::Vec2;
using namespace engine::render;

namespace {

TEST(Material, NamedFloatAndColourPropertiesAreKeptByName) {
  Material m("fade");
  EXPECT_FALSE(m.has_float("_p"));
  // The second argument is the fallback for a name that was never set; reading it must not be
  // mistaken for storing it.
  EXPECT_EQ(m.get_float("_p", 0.25f), 0.25f);
  m.set_float("_p", 0.5f);
  m.set_float("_p", 0.75f);  // overwrite, not a second entry
  m.set_float("_q", 2.0f);
  EXPECT_TRUE(m.has_float("_p"));
  EXPECT_EQ(m.get_float("_p"), 0.75f);
  EXPECT_EQ(m.get_float("_q"), 2.0f);

  EXPECT_FALSE(m.has_color("_TintColor"));
  EXPECT_EQ(m.get_color("_TintColor", Color::red()), Color::red());
  m.set_color("_TintColor", {1, 1, 1, 0.5f});
  EXPECT_EQ(m.get_color("_TintColor").a, 0.5f);
  // "_Color" is the main colour itself.
  m.set_color("_Color", Color::green());
  // Both directions are tested because a separate copy under "_Color" would pass one of them and
  // then go stale.
  EXPECT_EQ(m.color, Color::green());
  m.color = Color::blue();
  EXPECT_EQ(m.get_color("_Color"), Color::blue());
  EXPECT_TRUE(m.has_color("_Color"));
}

TEST(Material, TintMultipliesTheDrawnColour) {
  Material m;
  m.color = {0.5f, 1.0f, 1.0f, 1.0f};
  EXPECT_EQ(m.final_color(), m.color);
  m.set_color("_TintColor", {1.0f, 0.5f, 1.0f, 0.25f});
  // The product is taken per channel, alpha included: 0.5 * 1, 1 * 0.5, 1 * 1 and 1 * 0.25.
  // Without a tint the colour passes through unchanged, as checked above.
  EXPECT_EQ(m.final_color(), Color(0.5f, 0.5f, 1.0f, 0.25f));
}

TEST(Material, TextureSlotsKeepTheirOwnScaleAndOffset) {
  Material m;
  auto main_tex = std::make_shared<engine::Texture>(engine::Image(2, 2));
  auto dist_tex = std::make_shared<engine::Texture>(engine::Image(2, 2));
  m.set_texture("_MainTex", main_tex);
  EXPECT_EQ(m.texture, main_tex);
  m.set_texture("_DisTex", dist_tex);
  m.set_texture_scale("_DisTex", {7, 1});
  m.set_texture_offset("_DisTex", {0.5f, 0});
  // Writing the second slot must not leak into the members that mirror the main one.
  EXPECT_EQ(m.texture, main_tex);
  EXPECT_EQ(m.texture_scale, Vec2(1, 1));
  EXPECT_EQ(m.get_texture("_DisTex"), dist_tex);
  EXPECT_EQ(m.get_texture_scale("_DisTex"), Vec2(7, 1));
  EXPECT_EQ(m.get_texture_offset("_DisTex"), Vec2(0.5f, 0));
  EXPECT_EQ(m.get_texture("_None"), nullptr);
  // An unknown slot reports scale 1, not 0, so a texture lookup that uses it is not collapsed to a
  // single point.
  EXPECT_EQ(m.get_texture_scale("_None"), Vec2(1, 1));
  // A material whose drawn texture is named differently (a line's distance texture).
  Material line;
  // This name decides which slot the texture_scale member stands for, so the same setter that left
  // the member alone on m now changes it.
  line.main_texture_name = "_DisTex";
  line.set_texture_scale("_DisTex", {12, 1});
  EXPECT_EQ(line.texture_scale, Vec2(12, 1));
  m.set_texture_scale("_MainTex", {3, 3});
  EXPECT_EQ(m.texture_scale, Vec2(3, 3));
}

TEST(RenderSettings, FogFactorPerMode) {
  engine::World world;
  RenderSettings& rs = world.service<RenderSettings>();
  rs.fog_start = 10;
  rs.fog_end = 30;
  rs.fog_density = 0.1f;
  // Expected is the share of the object's own colour that remains: 1 is no fog, 0 is full fog.
  // Linear at 20 gives (30 - 20) / (30 - 10) = 0.5, and 5 and 40 are clamped to 1 and 0.
  // Exponential at 10 gives exp(-0.1 * 10); the squared mode at 20 gives exp(-(0.1 * 20)^2) =
  // exp(-4).
  struct Case {
    FogMode mode;
    float distance, expected;
  } cases[] = {
      {FogMode::Off, 1000, 1.0f},           {FogMode::Linear, 5, 1.0f},
      {FogMode::Linear, 20, 0.5f},          {FogMode::Linear, 40, 0.0f},
      {FogMode::Exponential, 10, std::exp(-1.0f)}, {FogMode::ExponentialSquared, 10, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 20, std::exp(-4.0f)},
  };
  for (const Case& c : cases) {
    rs.fog = c.mode;
    EXPECT_NEAR(rs.fog_factor(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
  rs.fog = FogMode::Linear;
  rs.fog_end = rs.fog_start;  // degenerate range: a hard edge, not a division by zero
  // With start and end both 10, distances on either side must give the two extremes; the value at
  // exactly 10 is left open.
  EXPECT_EQ(rs.fog_factor(9), 1.0f);
  EXPECT_EQ(rs.fog_factor(11), 0.0f);
}

}  // namespace

TEST(Image, AFillReachesEveryPixelWhateverItsColour) {
  const engine::Color fills[] = {engine::Color::clear(), engine::Color(1, 1, 1, 1), engine::Color(0.2f, 0.4f, 0.6f, 0.8f)};
  for (const engine::Color& fill : fills) {
    // Unequal sides expose a swap of width and height.
    const engine::Image img(7, 5, fill);
    ASSERT_EQ(img.rgba.size(), 7u * 5u * 4u);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const engine::Color c = img.pixel(x, y);
        // Channels are stored in 8 bits, so rounding is off by at most about 0.002, while an error
        // of one whole step, about 0.0039, fails.
        EXPECT_NEAR(c.r, fill.r, 0.003f);
        EXPECT_NEAR(c.g, fill.g, 0.003f);
        EXPECT_NEAR(c.b, fill.b, 0.003f);
        EXPECT_NEAR(c.a, fill.a, 0.003f);
      }
  }
}
