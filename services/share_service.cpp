/*
 * Records each shared text and, in a window, also copies it to the clipboard and shows a notice.
 */
#include "services/share_service.h"

#include "engine/input/clipboard.h"
#include "engine/log.h"
#include "engine/ui/notice_overlay.h"
#include "engine/world.h"

namespace services {
namespace {
constexpr double kNoticeSeconds = 2.5;
constexpr const char* kNotice = "Copied to clipboard";
}  // namespace

void ShareService::share(const std::string& title, const std::string& subject, const std::string& text) {
  last_ = SharedText{title, subject, text};
  ++count_;
  engine::log_info("share: \"", title, "\" / \"", subject, "\" / \"", text, "\"");
  // The record is complete by now, so last() and count() hold without a window or a working
  // clipboard.
  if (!windowed_) return;
  if (engine::input::set_clipboard_text(text)) world_.service<engine::ui::NoticeOverlay>().show(kNotice, kNoticeSeconds);
  else engine::log_warning("share: the clipboard did not take the text");
}

// Compares the text too, since the overlay may be showing another notice.
bool ShareService::notice_visible() const {
  const auto* overlay = world_.find_service<engine::ui::NoticeOverlay>();
  return overlay && overlay->visible() && overlay->text() == kNotice;
}

}  // namespace services
