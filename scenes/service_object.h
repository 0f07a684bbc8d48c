#pragma once
// The one builder of the service object "ads_obj": the downloader, the placement logic,
// the ad network's wrapper and the ad counter on one root that survives scene loads, and
// the outside services set up as the command line asked. The boot scene uses it, and so
// does a scene opened directly.
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace scenes {

// The service object, made on first use; null with ads off (--ads off).
engine::GameObject* build_service_object(engine::World& world);

// Hands the stored consent answer to the ad network ("gdpr" / "consent") and starts it,
// once per run. Until the player has answered, no personalised ads: consent "false".
void start_ads(engine::World& world, engine::GameObject& service_object);

// The ad layer's behaviours of an ordinary scene: the store links, sharing, the remote
// setting, the content retry and the level-start report.
engine::GameObject& build_scene_ad_layer(engine::World& world);

}  // namespace scenes
