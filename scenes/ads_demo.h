#pragma once
// The ads demo: one button of every rewarded-video kind with the counts they change, the
// house icon ad, the house banner and a button for the house interstitial.
namespace engine {
class World;
}

void build_ads_demo(engine::World& world);
