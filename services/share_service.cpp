#include "services/share_service.h"

#include "engine/game_object.h"
#include "engine/input/clipboard.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace services {
namespace {
constexpr float kNoticeSeconds = 2.5f;
constexpr int kNoticeOrder = 30001;
}  // namespace

ShareService::ShareService(engine::World& world) : world_(world) {}

void ShareService::share(const std::string& title, const std::string& subject, const std::string& text) {
  last_ = SharedText{title, subject, text};
  ++count_;
  engine::log_info("share: \"", title, "\" / \"", subject, "\" / \"", text, "\"");
  if (!windowed_) return;
  if (engine::input::set_clipboard_text(text)) show_notice();
  else engine::log_warning("share: the clipboard did not take the text");
}

bool ShareService::notice_visible() const {
  const engine::GameObject* o = notice_.get();
  return o && o->active_self();
}

void ShareService::show_notice() {
  if (!notice_) {
    engine::World::Batch batch(world_);
    engine::GameObject& root = world_.create_object("ShareNotice");
    root.add<engine::ui::Canvas>().sort_order = kNoticeOrder;
    world_.dont_destroy_on_load(root);
    engine::GameObject& box = world_.create_object("Box", &root);
    box.add<engine::ui::RectTransform>().place({0.5f, 0.0f}, {0, 170}, {420, 64});
    auto& bg = box.add<engine::ui::Image>();
    bg.color = engine::Color(0.05f, 0.06f, 0.08f, 0.9f);
    bg.raycast_target = false;
    engine::GameObject& label = world_.create_object("Text", &box);
    label.add<engine::ui::RectTransform>().stretch();
    auto& t = label.add<engine::ui::Text>();
    t.set_text("Copied to clipboard");
    t.font_size = 28;
    t.alignment = engine::ui::TextAnchor::MiddleCenter;
    notice_ = root;
  }
  notice_->set_active(true);
  notice_until_ = world_.time().realtime_since_startup + kNoticeSeconds;
}

void ShareService::begin_frame(engine::World&) {
  engine::GameObject* o = notice_.get();
  if (o && o->active_self() && world_.time().realtime_since_startup >= notice_until_) o->set_active(false);
}

}  // namespace services
