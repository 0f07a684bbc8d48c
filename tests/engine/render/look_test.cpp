// The parts of the world's look that are plain maths: the patterns made in code, where the
// sun's shadow map looks, the hemisphere ambient and the quality tiers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/texture_synth.h"
#include "engine/world.h"

using namespace engine::render;
using engine::Color;
using engine::Vec3;
using engine::Vec4;

namespace {

// Pixels lie row by row with four bytes each: in an image 64 wide, x = 2, y = 1, c = 1 is byte (64
// + 2) * 4 + 1 = 265. The result stays on the 0 to 255 scale, and x and y must lie inside the
// image.
float channel(const engine::Image& img, int x, int y, int c) {
  return img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 +
                  static_cast<size_t>(c)];
}

// Mean difference between two columns (or rows) of an image.
float column_step(const engine::Image& img, int a, int b) {
  // Averages red, green and blue over the column and leaves alpha out, so the result is in colour
  // levels per channel.
  float sum = 0;
  for (int y = 0; y < img.height; ++y)
    for (int c = 0; c < 3; ++c) sum += std::fabs(channel(img, a, y, c) - channel(img, b, y, c));
  return sum / static_cast<float>(img.height * 3);
}
float row_step(const engine::Image& img, int a, int b) {
  float sum = 0;
  for (int x = 0; x < img.width; ++x)
    for (int c = 0; c < 3; ++c) sum += std::fabs(channel(img, x, a, c) - channel(img, x, b, c));
  return sum / static_cast<float>(img.width * 3);
}

const Pattern kPatterns[] = {Pattern::Grain,      Pattern::Speckle,   Pattern::Grass, Pattern::Bricks,
                             Pattern::Planks,     Pattern::Corrugated, Pattern::RoofTiles, Pattern::Crate,
                             Pattern::Weave,      Pattern::Camo,      Pattern::Brushed};

}  // namespace

// Repeated by world position, a pattern must show no seam: crossing its edge changes the
// picture no more than stepping between any two columns or rows inside it.
TEST(TextureSynth, EveryPatternTilesWithoutASeam) {
  for (Pattern p : kPatterns) {
    SCOPED_TRACE(static_cast<int>(p));
    PatternSpec spec;
    spec.pattern = p;
    spec.size = 64;
    spec.colors[1] = {0.3f, 0.4f, 0.2f, 1};
    spec.colors[2] = {0.2f, 0.2f, 0.1f, 1};
    const engine::Image img = synthesize(spec);
    ASSERT_EQ(img.width, 64);
    // The 63 steps between neighbours inside the picture set the scale. The step from 63 back to 0
    // is the one seen where two copies meet, and it may exceed the largest of them by one colour
    // level at most.
    float worst_inside_x = 0, worst_inside_y = 0;
    for (int i = 0; i + 1 < 64; ++i) {
      worst_inside_x = std::max(worst_inside_x, column_step(img, i, i + 1));
      worst_inside_y = std::max(worst_inside_y, row_step(img, i, i + 1));
    }
    EXPECT_LE(column_step(img, 63, 0), worst_inside_x + 1.0f);
    EXPECT_LE(row_step(img, 63, 0), worst_inside_y + 1.0f);
  }
}

TEST(TextureSynth, SameSpecSamePictureAndSeedsDiffer) {
  PatternSpec a;
  a.pattern = Pattern::Bricks;
  PatternSpec b = a;
  b.seed = 2;
  // Two separate calls must agree byte for byte, so a picture may depend on nothing but its spec.
  EXPECT_EQ(synthesize(a).rgba, synthesize(a).rgba);
  EXPECT_NE(synthesize(a).rgba, synthesize(b).rgba);
}

// Detail pictures tint by a material's colour: greys below white, lighter than dark.
TEST(TextureSynth, DetailPatternsAreLightGreysAndCamouflageUsesItsColours) {
  for (Pattern p : kPatterns) {
    // Camouflage paints with the spec's own colours instead of a tintable grey, so the brightness
    // range does not apply; it is checked on its own below.
    if (p == Pattern::Camo) continue;
    SCOPED_TRACE(static_cast<int>(p));
    PatternSpec spec;
    spec.pattern = p;
    const engine::Image img = synthesize(spec);
    const float mean = mean_brightness(img);
    EXPECT_GT(mean, 0.55f);
    EXPECT_LE(mean, 1.0f);
  }
  PatternSpec camo;
  camo.pattern = Pattern::Camo;
  // The four colours use only 0 and 0.8, which is 204 of 255, so a threshold of 100 separates them
  // by which channels are lit.
  camo.colors[0] = {0.8f, 0.0f, 0.0f, 1};
  camo.colors[1] = {0.0f, 0.8f, 0.0f, 1};
  camo.colors[2] = {0.0f, 0.0f, 0.8f, 1};
  camo.colors[3] = {0.8f, 0.8f, 0.0f, 1};
  const engine::Image img = synthesize(camo);
  int seen[4] = {0, 0, 0, 0};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const bool r = channel(img, x, y, 0) > 100, g = channel(img, x, y, 1) > 100, b = channel(img, x, y, 2) > 100;
      // Red and green together has to be tested first, or the fourth colour would be counted as
      // the first. A pixel with no lit channel gives -1 and fails.
      const int k = r && g ? 3 : r ? 0 : g ? 1 : b ? 2 : -1;
      ASSERT_GE(k, 0) << "a pixel of none of the four colours at " << x << ", " << y;
      ++seen[k];
    }
  for (int k = 0; k < 4; ++k) EXPECT_GT(seen[k], 0) << "colour " << k << " never used";
}

TEST(TextureSynth, NoiseRepeatsByItsPeriods) {
  for (float x : {0.0f, 0.3f, 2.7f})
    for (float y : {0.0f, 1.1f, 5.5f}) {
      // The periods differ, 4 along x and 6 along y, so a mix-up of the two axes would show.
      EXPECT_FLOAT_EQ(tile_noise(x, y, 4, 6, 9), tile_noise(x + 4, y, 4, 6, 9));
      EXPECT_FLOAT_EQ(tile_noise(x, y, 4, 6, 9), tile_noise(x, y + 6, 4, 6, 9));
      const float v = tile_fbm(x, y, 4, 5, 3);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
}

class ShadowFit : public ::testing::Test {
 protected:
  engine::World world;
  // Every call adds another object to the fixture's world, which owns the camera, so the reference
  // holds as long as the test runs.
  Camera& camera(const Vec3& at, const Vec3& euler) {
    auto& o = world.create_object("camera");
    o.transform().set_position(at);
    o.transform().set_euler_angles(euler);
    auto& c = o.add<Camera>();
    c.field_of_view = 60;
    c.near_clip = 0.3f;
    c.far_clip = 1000;
    return c;
  }
  // The corners of the camera's view between near and `distance`.
  static std::vector<Vec3> corners(const Camera& c, float aspect, float distance) {
    std::vector<Vec3> out;
    // Half the view's height and width at distance 1; both grow linearly with distance. For 60
    // degrees and 16:9, ty is 0.577 and tx is 1.026, so at distance 60 the view reaches 34.6 up
    // and 61.6 sideways.
    const float ty = std::tan(glm::radians(c.field_of_view) * 0.5f), tx = ty * aspect;
    const engine::Transform& t = c.transform();
    for (float d : {c.near_clip, distance})
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
          out.push_back(t.position() + t.forward() * d + t.right() * (sx * tx * d) + t.up() * (sy * ty * d));
    return out;
  }
};

TEST_F(ShadowFit, TheBoxHoldsTheWholeViewUpToTheShadowDistance) {
  const Vec3 sun = engine::math::normalized(Vec3(0.4f, -0.8f, 0.3f));
  // The last direction is pitched 85 degrees, close to the vertical. The yaw differs in every
  // entry, which lets it label the failing one.
  for (const Vec3& euler : {Vec3(0, 0, 0), Vec3(20, 130, 0), Vec3(-35, -60, 0), Vec3(85, 10, 0)}) {
    SCOPED_TRACE(euler.y);
    Camera& c = camera({12, 1.7f, -30}, euler);
    const ShadowBox box = fit_shadow_box(c, 16.0f / 9.0f, sun, 60, 2048);
    for (const Vec3& p : corners(c, 16.0f / 9.0f, 60)) {
      // After the divide by w, inside the box means -1 to 1 on every axis. The view slice is
      // convex, so eight corners inside put all of it inside.
      const Vec4 q = box.view_projection * Vec4(p, 1);
      EXPECT_LE(std::fabs(q.x / q.w), 1.0f) << p.x << " " << p.y << " " << p.z;
      EXPECT_LE(std::fabs(q.y / q.w), 1.0f);
      EXPECT_LE(std::fabs(q.z / q.w), 1.0f);
    }
  }
}

// Casters whose shadow cannot reach the view are left out of the map: the camera at the
// origin looks along +z, the sun low in the sky.
TEST_F(ShadowFit, ACasterIsKeptOnlyWhenItsShadowMayFallInTheView) {
  Camera& c = camera({0, 1.7f, 0}, {0, 0, 0});
  const ViewSlice slice = view_slice(c, 16.0f / 9.0f, 60);
  const Vec3 towards_view = engine::math::normalized(Vec3(0, -0.5f, 1));  // sun behind the camera
  const Vec3 away_from_view = engine::math::normalized(Vec3(0, -0.5f, -1));  // sun in front
  // The spheres at z = -12 and z = 70 have radius 3 and lie wholly outside the slice, which runs
  // from 0.3 to 60. Each is tried with both light directions, so there only the direction decides
  // the outcome.
  const struct {
    const char* what;
    Vec3 center;
    float radius;
    Vec3 light;
    bool kept;
  } cases[] = {
      {"in view", {0, 3, 20}, 3, away_from_view, true},
      {"behind, its shadow thrown into the view", {0, 4, -12}, 3, towards_view, true},
      {"behind, its shadow thrown further back", {0, 4, -12}, 3, away_from_view, false},
      {"beside the view, out of reach", {-80, 3, 10}, 2, away_from_view, false},
      {"past the shadow distance, throwing its shadow back into it", {0, 6, 70}, 3, away_from_view, true},
      {"past the shadow distance, throwing it further away", {0, 6, 70}, 3, towards_view, false},
      {"straddling the camera", {0, 2, 0}, 1, away_from_view, true},
  };
  for (const auto& k : cases)
    EXPECT_EQ(shadow_may_fall_in(slice, k.center, k.radius, k.light, 40), k.kept) << k.what;
}

// Turning the camera keeps the box's size, and moving it moves the box in whole texels,
// so shadow edges neither swim nor crawl.
TEST_F(ShadowFit, TurningKeepsTheSizeAndMovingStepsByWholeTexels) {
  const Vec3 sun = engine::math::normalized(Vec3(0.2f, -0.9f, 0.4f));
  Camera& c = camera({0, 2, 0}, {0, 0, 0});
  const ShadowBox a = fit_shadow_box(c, 1.6f, sun, 50, 1024);
  c.transform().set_euler_angles({10, 75, 0});
  const ShadowBox b = fit_shadow_box(c, 1.6f, sun, 50, 1024);
  // The position is unchanged and only the rotation differs, so a box fitted tightly to the turned
  // view would change size and fail here.
  EXPECT_FLOAT_EQ(a.radius, b.radius);
  // The box is 2 * radius wide and the map has 1024 texels across.
  const float texel = 2 * a.radius / 1024;
  // The far end of this view alone has a half diagonal of about 54.5, so a texel is at least about
  // 0.106. The moves thus cover less than one texel, where the box may stay put, as well as
  // several.
  for (float dx : {0.01f, 0.37f, 1.3f}) {
    c.transform().set_position({dx, 2, 0});
    const ShadowBox m = fit_shadow_box(c, 1.6f, sun, 50, 1024);
    // Measured across the light, in the box's own axes.
    const Vec4 p = b.view * Vec4(m.center, 1);
    // Both centres go through the same view matrix, so their difference is in one set of axes.
    // Only x and y count: a shift in z runs along the light and does not move the texel grid.
    const Vec4 q = b.view * Vec4(b.center, 1);
    for (float d : {p.x - q.x, p.y - q.y}) {
      const float steps = d / texel;
      EXPECT_NEAR(steps, std::round(steps), 0.02f) << dx;
    }
  }
}

TEST(RenderLook, HemisphereAmbientBlendsSkyAndGround) {
  engine::World world;
  RenderSettings& rs = world.service<RenderSettings>();
  const Color flat = rs.ambient_light;
  EXPECT_EQ(rs.ambient_for({0, 1, 0}), flat) << "unset: one ambient for every direction";
  rs.ambient_sky = {0.8f, 0.8f, 1.0f, 1};
  rs.ambient_ground = {0.2f, 0.1f, 0.0f, 1};
  EXPECT_EQ(rs.ambient_for({0, 1, 0}), rs.ambient_sky);
  EXPECT_EQ(rs.ambient_for({0, -1, 0}), rs.ambient_ground);
  // A sideways normal gets equal parts of both: red (0.8 + 0.2) / 2 = 0.5, green (0.8 + 0.1) / 2 =
  // 0.45, blue (1.0 + 0.0) / 2 = 0.5.
  const Color side = rs.ambient_for({1, 0, 0});
  EXPECT_FLOAT_EQ(side.r, 0.5f);
  EXPECT_FLOAT_EQ(side.g, 0.45f);
  EXPECT_FLOAT_EQ(side.b, 0.5f);
}

TEST(RenderLook, QualityTiers) {
  struct Case {
    const char* name;
    Quality q;
    bool shadows;
    int resolution, taps;
    float anisotropy;
  };
  const Case cases[] = {{"low", Quality::Low, false, 1024, 1, 1},
                        {"medium", Quality::Medium, true, 1024, 1, 1},
                        {"high", Quality::High, true, 1536, 4, 8}};
  // The quality outlives any single world, so it is remembered here and put back at the end for
  // the tests that run afterwards.
  const Quality before = quality();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(quality_named(c.name), c.q);
    EXPECT_STREQ(quality_name(c.q), c.name);
    set_quality(c.q);
    // A new world per tier, so settings applied for one cannot make the next one pass.
    engine::World world;
    apply_quality(world);
    const RenderSettings& rs = world.service<RenderSettings>();
    EXPECT_EQ(rs.shadows.enabled, c.shadows);
    // With shadows off the map's size and taps are not compared, so the numbers in the low row are
    // placeholders.
    if (c.shadows) {
      EXPECT_EQ(rs.shadows.resolution, c.resolution);
      EXPECT_EQ(rs.shadows.taps, c.taps);
    }
    EXPECT_FLOAT_EQ(rs.max_anisotropy, c.anisotropy);
    EXPECT_FALSE(textured_surfaces(world)) << "headless: nothing is drawn, so nothing is made";
  }
  // An unknown name gives an empty result, not some default tier, so a caller has to check before
  // using it.
  EXPECT_FALSE(quality_named("ultra"));
  set_quality(before);
}
