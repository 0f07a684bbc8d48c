/*
 * Builds and updates the overlay for test ads: one canvas holding a full-screen card and a banner
 * strip, both hidden until asked for. The first show_card or show_banner creates the objects, and
 * later calls only change and toggle them. After show_card the owner keeps calling
 * update_countdown, which rewrites the text and the CLOSE button only when something visible has
 * changed. The objects are reached through references that may have become null, so each use
 * checks first.
 */
#include "services/ad_network_view.h"

#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace services {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

constexpr int kOverlayOrder = 30000;  // above every scene's canvases

// A picture that no real ad would be taken for: diagonal bands in a colour of the placement.
engine::TexturePtr make_picture(const std::string& placement) {
  // Three separate bytes of the hash become red, green and blue, each mapped to 0.3..0.8 so the
  // picture is neither black nor glaring. Byte 0 gives 0.3 and byte 255 gives 0.8. A placement
  // keeps its colour within a run, but std::hash promises no more than that.
  const size_t h = std::hash<std::string>{}(placement);
  const Color base((h & 0xff) / 255.0f * 0.5f + 0.3f, ((h >> 8) & 0xff) / 255.0f * 0.5f + 0.3f,
                   ((h >> 16) & 0xff) / 255.0f * 0.5f + 0.3f, 1.0f);
  engine::Image img(320, 200, base);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // x + y is constant along a diagonal, so bands change every 20 steps: sums 0 to 19 are
      // bright, 20 to 39 are dimmed to 0.7.
      const bool band = ((x + y) / 20) % 2 == 0;
      const float shade = 0.75f + 0.25f * static_cast<float>(y) / static_cast<float>(img.height);
      const float k = (band ? 1.0f : 0.7f) * shade;
      img.set_pixel(x, y, Color(base.r * k, base.g * k, base.b * k, 1.0f));
    }
  return std::make_shared<engine::Texture>(std::move(img), "test-ad-" + placement);
}

GameObject& node(engine::World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = w.create_object(name, &parent);
  o.add<RectTransform>().place(anchor, pos, size);
  return o;
}

Text& text(engine::World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, int font_size,
           bool bold) {
  GameObject& o = node(w, name, parent, anchor, pos, size);
  Text& t = o.add<Text>();
  t.font_size = font_size;
  t.bold = bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = Color::white();
  return t;
}

// Null both when the object is gone and when it lacks the component, so callers need a single
// test.
template <class T>
T* part(const engine::ObjectRef& ref) {
  GameObject* o = ref.get();
  return o ? o->get<T>() : nullptr;
}

}  // namespace

AdNetworkView::AdNetworkView(engine::World& world, std::function<void()> on_close)
    : world_(world), on_close_(std::move(on_close)) {}

// The overlay's objects belong to the world and go with it.
AdNetworkView::~AdNetworkView() = default;

GameObject* AdNetworkView::root() const { return root_.get(); }

void AdNetworkView::build() {
  // Both show calls come through here, so only the first one creates anything.
  if (root_) return;
  engine::World::Batch batch(world_);
  GameObject& root = world_.create_object("AdNetworkOverlay");
  root.add<Canvas>().sort_order = kOverlayOrder;
  world_.dont_destroy_on_load(root);
  root_ = root;

  GameObject& card = world_.create_object("TestAdCard", &root);
  card.add<RectTransform>().stretch();
  card.add<Image>().color = Color(0.04f, 0.05f, 0.07f, 0.97f);  // takes every touch while it shows
  card_ = card;
  GameObject& picture = node(world_, "Picture", card, {0.5f, 0.5f}, {0, 40}, {640, 400});
  picture.add<RawImage>();
  picture_ = picture;
  Text& title = text(world_, "Title", card, {0.5f, 1.0f}, {0, -70}, {800, 80}, 56, true);
  title.set_text("TEST AD");
  placement_text_ = text(world_, "Placement", card, {0.5f, 0.0f}, {0, 150}, {800, 40}, 26, false).game_object();
  countdown_text_ = text(world_, "Countdown", card, {0.5f, 0.0f}, {0, 105}, {800, 40}, 24, false).game_object();
  GameObject& close = node(world_, "Close", card, {1.0f, 1.0f}, {-110, -60}, {180, 64});
  close.add<Image>().color = Color(0.96f, 0.58f, 0.13f, 1.0f);
  // Pressing CLOSE only reports to the owner. The card stays up until hide_card is called.
  close.add<Button>().on_click().add_listener([this] {
    if (on_close_) on_close_();
  });
  Text& close_label = text(world_, "Label", close, {0.5f, 0.5f}, {0, 0}, {180, 64}, 28, true);
  close_label.set_text("CLOSE");
  // The label covers the whole button, so it must not take the touches meant for it.
  close_label.raycast_target = false;
  close_button_ = close;
  card.set_active(false);

  GameObject& banner = node(world_, "TestBanner", root, {0.5f, 0.0f}, {0, 50}, {728, 90});
  banner.add<Image>().color = Color(0.12f, 0.32f, 0.62f, 0.95f);
  banner_text_ = text(world_, "Text", banner, {0.5f, 0.5f}, {0, 0}, {720, 80}, 26, true).game_object();
  banner_ = banner;
  banner.set_active(false);
}

void AdNetworkView::show_card(const std::string& placement, PlacementKind kind) {
  build();
  // Kept for update_countdown, which words its text by it. Any kind other than Rewarded is worded
  // as an interstitial.
  rewarded_ = kind == PlacementKind::Rewarded;
  if (auto* img = part<RawImage>(picture_)) img->texture = make_picture(placement);
  if (auto* t = part<Text>(placement_text_))
    t->set_text(placement + (rewarded_ ? "  (rewarded video)" : "  (interstitial)"));
  // The countdown is never negative, so -1 matches no value and the next update_countdown must
  // write. Until that call the text and the button still show the state of the previous show.
  shown_seconds_ = -1;
  if (GameObject* c = card_.get()) c->set_active(true);
}

void AdNetworkView::update_countdown(float remaining, bool close_enabled) {
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is really over. A
  // late frame with a negative remainder is held at 0.
  const int seconds = std::max(0, static_cast<int>(std::ceil(remaining)));
  if (seconds == shown_seconds_ && close_enabled == shown_enabled_) return;  // no text work on quiet frames
  shown_seconds_ = seconds;
  shown_enabled_ = close_enabled;
  if (auto* t = part<Text>(countdown_text_)) {
    if (seconds == 0) t->set_text(rewarded_ ? "Reward earned" : "Ad over");
    else t->set_text((rewarded_ ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s");
  }
  // CLOSE can become enabled in the middle of a displayed second, which is why the test above
  // compares the flag as well as the number.
  if (auto* b = part<Button>(close_button_)) b->interactable = close_enabled;
  if (auto* img = part<Image>(close_button_))
    img->color = close_enabled ? Color(0.96f, 0.58f, 0.13f, 1.0f) : Color(0.4f, 0.4f, 0.4f, 0.8f);
}

void AdNetworkView::hide_card() {
  if (GameObject* c = card_.get()) c->set_active(false);
}

void AdNetworkView::show_banner(const std::string& placement, bool top) {
  build();
  if (auto* t = part<Text>(banner_text_)) t->set_text("TEST BANNER  " + placement);
  // The offset changes sign with the anchor so that the strip moves inward from whichever edge it
  // hangs on.
  if (auto* rt = part<RectTransform>(banner_)) rt->place({0.5f, top ? 1.0f : 0.0f}, {0, top ? -50.0f : 50.0f}, {728, 90});
  if (GameObject* b = banner_.get()) b->set_active(true);
}

// Does not build the overlay: hiding a banner that was never shown has no effect.
void AdNetworkView::hide_banner() {
  if (GameObject* b = banner_.get()) b->set_active(false);
}

}  // namespace services
