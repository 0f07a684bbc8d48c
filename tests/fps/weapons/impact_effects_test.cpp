/*
 * Checks the pooled hit, tracer, flash and explosion effects by watching the child objects of the
 * effects component. Effects are started by direct calls, then the world is stepped so that they
 * move, fade and end. An ended effect goes inactive and its object stays in the pool, so the tests
 * count active objects apart from the total.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/fps/weapons/weapon_scene.h"

using engine::Vec3;
using fps::ImpactKind;

namespace {

class Effects : public test::WeaponScene {
 protected:
  size_t pool_objects() const { return effects->game_object().children().size(); }
  int active_pool_objects() const {
    int n = 0;
    // Looks at the child's own flag, not at whether its parents are active.
    for (engine::GameObject* c : effects->game_object().children()) n += c->active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(Effects, PoolIsMadeAtAwakeAndReusedWhenFull) {
  // Fragments, tracers, and each explosion's fireball and sound holder.
  const size_t made = static_cast<size_t>(effects->pool_size + effects->tracer_pool_size) +
                      2 * static_cast<size_t>(effects->explosion_pool_size);
  ASSERT_EQ(pool_objects(), made);
  EXPECT_EQ(active_pool_objects(), effects->explosion_pool_size);  // only the sound holders
  // No step runs inside this loop, so nothing expires. Once the pools are full, each new effect
  // has to take over one that is still live, and neither the objects nor the live count may grow
  // past the pool sizes.
  for (int i = 0; i < 200; ++i) {
    effects->impact({0, 0, 5}, {0, 0, -1}, static_cast<ImpactKind>(i % 3));
    effects->tracer({0, 0, 0}, {0, 0, 5});
    effects->muzzle_flash({0, 0, 0.5f}, {0, 0, 1});
  }
  EXPECT_EQ(pool_objects(), made);
  EXPECT_EQ(effects->live_effects(), effects->pool_size + effects->tracer_pool_size);
  frames(60);
  EXPECT_EQ(effects->live_effects(), 0);
  EXPECT_EQ(active_pool_objects(), effects->explosion_pool_size);
}

TEST_F(Effects, ImpactFragmentsFlyOffTheSurfaceAndFade) {
  frames(1);
  effects->impact({0, 1, 5}, {0, 0, -1}, ImpactKind::Hard);
  // After 0.1 s the fragments have moved and begun to fade but have not ended, hence an alpha
  // strictly between 0 and 1.
  frames(6);
  int flying = 0;
  for (engine::GameObject* c : effects->game_object().children()) {
    // rfind with position 0 tests for a prefix. Idle fragments are skipped, since they hold no
    // current position or colour.
    if (!c->active_self() || c->name().rfind("Fragment", 0) != 0) continue;
    ++flying;
    EXPECT_LT(c->transform().position().z, 5.0f);  // back towards the shooter, off the wall
    auto* r = c->get<engine::render::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_LT(r->material->color.a, 1.0f);
    EXPECT_GT(r->material->color.a, 0.0f);
  }
  EXPECT_GT(flying, 0);
}

TEST_F(Effects, ExplosionGrowsFadesAndEnds) {
  frames(1);
  effects->explosion({0, 0, 10});
  engine::GameObject* fireball = nullptr;
  // The sound holders are active too and share the name prefix, so they are left out by the
  // "Sound" in their names.
  for (engine::GameObject* c : effects->game_object().children())
    if (c->active_self() && c->name().rfind("Explosion", 0) == 0 && c->name().find("Sound") == std::string::npos)
      fireball = c;
  ASSERT_NE(fireball, nullptr);
  EXPECT_GT(effects->live_effects(), 10);  // the fireball and its debris
  const float start = fireball->transform().local_scale().x;
  frames(30);
  EXPECT_GT(fireball->transform().local_scale().x, start);
  const float alpha = fireball->get<engine::render::MeshRenderer>()->material->color.a;
  EXPECT_LT(alpha, 0.95f);
  frames(60);
  // The pointer is still valid here because the fireball is switched off, not destroyed.
  EXPECT_FALSE(fireball->active_self());
  EXPECT_EQ(effects->live_effects(), 0);
}

TEST_F(Effects, FoundInTheScene) {
  EXPECT_EQ(fps::ImpactEffects::find(world), effects);
  world.destroy(effects->game_object());
  frames(1);
  EXPECT_EQ(fps::ImpactEffects::find(world), nullptr);
}

}  // namespace

TEST_F(Effects, TheSceneFindsTheEffectsThatAreEnabled) {
  EXPECT_EQ(fps::ImpactEffects::find(world), effects);
  // Switching the object off or on changes the search result at once, without a step; the
  // destroyed object is looked for after one.
  effects->game_object().set_active(false);
  EXPECT_EQ(fps::ImpactEffects::find(world), nullptr);
  effects->game_object().set_active(true);
  EXPECT_EQ(fps::ImpactEffects::find(world), effects);
  world.destroy(effects->game_object());
  frames(1);
  EXPECT_EQ(fps::ImpactEffects::find(world), nullptr);
}
