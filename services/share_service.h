#pragma once
// Our share sheet: a title, a subject and a text handed to whatever the device shares
// with. Headless it is only recorded; in a window the text goes to the clipboard and a
// short "Copied to clipboard" notice shows.
#include <optional>
#include <string>

#include "engine/handle.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace services {

struct SharedText {
  std::string title, subject, text;
};

class ShareService final : public engine::System {
 public:
  explicit ShareService(engine::World& world);

  void set_windowed(bool windowed) { windowed_ = windowed; }
  void share(const std::string& title, const std::string& subject, const std::string& text);

  const std::optional<SharedText>& last() const { return last_; }
  int count() const { return count_; }
  bool notice_visible() const;

  void begin_frame(engine::World& world) override;

 private:
  void show_notice();
  engine::World& world_;
  bool windowed_ = false;
  std::optional<SharedText> last_;
  int count_ = 0;
  engine::ObjectRef notice_;
  double notice_until_ = 0;
};

}  // namespace services
