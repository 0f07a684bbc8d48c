#pragma once
// The house ads' interface on a screen: the banner strip, the full-screen interstitial
// with its countdown ring, and the banner policy of each panel.
#include "ads/ad_requests.h"
#include "ads/banner_handler_script.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class custom_banner_timer;
class Custom_Interstitial;
class native_icon_ad;

namespace scenes {

struct HouseAds {
  engine::GameObject* canvas = nullptr;
  custom_banner_timer* banner = nullptr;
  Custom_Interstitial* interstitial = nullptr;
};

// A canvas of its own over the screen's panels (`sort_order`), 1280 x 800 landscape.
HouseAds build_house_ads(engine::World& world, int sort_order);

// The panel's wish for the banner; returns the handler for the interstitial's references.
BannerHandlerScript& add_banner_handler(engine::GameObject& panel, BANNEROPTION option, BANNERTYPE type,
                                        custom_banner_timer& banner);

// An icon ad tile (icon, name, "AD" tag) at `pos` from the parent's centre.
native_icon_ad& build_icon_ad(engine::World& world, engine::GameObject& parent, engine::Vec2 pos);

}  // namespace scenes
